// The 80x25 text screen in memory: each cell a code page 437 byte and an attribute
// (foreground + 16 x background). It is the source of truth for what is shown; a console
// sends it to the terminal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

// A saved rectangle of cells, with its place.
struct SavedRect {
  int top = 1, left = 1, bottom = 0, right = 0;
  std::vector<Cell> cells;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Screen();

  // COLOR fg, bg: the attribute of later printing is fg + 16 * bg.
  void Color(int foreground, int background);
  int attr() const { return attr_; }
  int foreground() const { return attr_ & 15; }
  int background() const { return attr_ >> 4; }

  // LOCATE row, col (1-based). The cursor is where the terminal shows it.
  void Locate(int row, int col);
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  void ShowCursor(bool visible) { cursor_visible_ = visible; }
  bool cursor_visible() const { return cursor_visible_; }

  // PRINT text at the cursor in the current colours; the cursor moves past it. Text reaching
  // column 80 goes on at column 1 of the next row; nothing is written below row 25.
  void Print(std::string_view text);
  void PrintAt(int row, int col, std::string_view text);
  // CLS: every cell blank in the current colours, cursor at 1,1.
  void Clear();

  // Double-line frame on the border of the rectangle; the inside is untouched.
  void Frame(int top, int left, int bottom, int right, int attr);
  // Blanks in the attribute.
  void BlankRect(int top, int left, int bottom, int right, int attr);
  // (rows x columns) - 1, as the kit gives it.
  static int SaveSize(int top, int left, int bottom, int right);
  SavedRect Save(int top, int left, int bottom, int right) const;
  void Restore(const SavedRect& saved);

  const Cell& At(int row, int col) const;
  void Put(int row, int col, Cell cell);
  // The bytes of a row from column `from` to `to` (1-based, inclusive).
  std::string Text(int row, int from = 1, int to = kCols) const;

  // Where the cell at row, col (1-based, on the screen) is in an array of every cell, row by
  // row.
  static size_t CellIndex(int row, int col) {
    // On the screen, the index is 0 .. kRows * kCols - 1.
    return static_cast<size_t>((row - 1) * kCols + (col - 1));
  }

  // Counts every change of a cell, so a console can tell whether there is anything to send.
  uint64_t generation() const { return generation_; }

 private:
  static bool Inside(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
  }
  std::array<Cell, kRows * kCols> cells_{};
  int attr_ = 7;
  int row_ = 1, col_ = 1;
  bool cursor_visible_ = true;
  uint64_t generation_ = 0;
};

}  // namespace pk
