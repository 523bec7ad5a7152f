// The bytes that bring a terminal from what it shows to what the screen holds: only the cells
// that changed, a cursor move only where a run of changed cells does not follow on, colours
// and attributes only where they change, and nothing after the last cell (curses puts the
// attributes back to normal after every update, which costs two dozen bytes a key). A run of
// blanks is erased rather than written where the terminal erases in the colours in force, and
// a run of one ASCII character repeated where the terminal can; a whole repaint starts from a
// clear in the colours of most of the screen's blanks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/screen.h"
#include "platform/terminal_colours.h"

namespace pk {

// The terminal's control sequences (from terminfo), with padding removed.
struct TerminalSequences {
  std::function<std::string(int row, int col)> move;  // 0-based terminal row and column
  std::function<std::string(int col)> column;         // to a column of the same row; may be empty
  std::function<std::string(int row)> row;            // to a row of the same column; may be empty
  // Relative moves by a number of cells (right, left, down, up), and to column 0; may be empty.
  std::function<std::string(int cells)> right, left, down, up;
  std::string carriage_return;
  std::string home;                                   // to row 0, column 0; may be empty
  std::function<std::string(int colour)> foreground;  // ANSI colour numbers
  std::function<std::string(int colour)> background;
  std::string reset;  // every attribute off, the colours back to the default pair
  std::string bold, blink, reverse;
  std::string clear;                                  // the whole terminal blank
  bool clear_homes_cursor = false;                    // and the cursor at row 0, column 0 after it
  std::function<std::string(int count)> erase_chars;  // blanks from the cursor on; it stays
  std::string erase_line;  // blanks from the cursor to the end of its row; it stays
  std::function<std::string(char ch, int count)> repeat;  // ch count times; may be empty
  // Erasing fills with the background colour in force (terminfo's bce), not the default one.
  bool erase_in_colour = false;
};

// Where the screen sits on the terminal and how the terminal's edge behaves.
struct TerminalPlace {
  int top = 0, left = 0;     // terminal row and column of screen row 1, column 1
  int rows = 25, cols = 80;  // the terminal's size
  // Writing the terminal's bottom-right cell scrolls it (auto margins without the xterm
  // "new line glitch"): that one cell is never written.
  bool last_cell_scrolls = false;
};

class TerminalPainter {
 public:
  TerminalPainter(TerminalSequences sequences, ColourDepth depth, bool utf8);

  // The bytes that clear the terminal for a whole repaint of the screen: in the colours of most
  // of its blanks where the screen fills the terminal and erasing takes the colours in force,
  // else in the normal attributes (blanks in light grey on black).
  std::string Clear(const Screen& screen, const TerminalPlace& place);
  // What the terminal shows is unknown: the next update sends every cell.
  void Invalidate();

  // The bytes of the cells that differ from what was last sent, then PlaceCursor.
  std::string Update(const Screen& screen, const TerminalPlace& place);
  // When the screen shows its cursor, the move to it.
  std::string PlaceCursor(const Screen& screen, const TerminalPlace& place);

  // The bytes that put the cursor at a terminal row and column by its address.
  std::string Park(int row, int col);
  // Bytes that put the attributes back to normal (light grey on black), as curses expects
  // them before it draws and when the terminal is given back.
  std::string Normal();

 private:
  // The shortest move from where the cursor is to a terminal row and column.
  std::string MoveTo(int row, int col) const { return MoveFrom(row_, col_, row, col); }
  std::string MoveFrom(int from_row, int from_col, int row, int col) const;
  // True when a blank in the style can be erased rather than written.
  bool CanErase(const TerminalStyle& style) const;
  bool Changed(const Screen& screen, int row, int col) const;
  // The screen column of the next cell of the row at or after `col` that must be sent; 0 when
  // there is none.
  int NextChange(const Screen& screen, int row, int col, const TerminalPlace& place) const;
  // Sends the cell at row, col and those after it that look the same, as few bytes as it can;
  // returns the last screen column it covered.
  int SendRun(const Screen& screen, int row, int col, const TerminalPlace& place, std::string& out);
  // The bytes of one cell's character.
  std::string Glyph(uint8_t ch) const;
  // True when the two styles show alike on this terminal.
  bool SameLook(const TerminalStyle& a, const TerminalStyle& b) const;
  // The bytes that write the unchanged cells from..to-1 of a row again, or nothing when one
  // of them is not in the attributes in force.
  std::string Rewrite(const Screen& screen, int row, int from, int to) const;
  void SetStyle(const TerminalStyle& style, std::string& out);

  TerminalSequences seq_;
  ColourDepth depth_;
  bool utf8_;
  Cell& Sent(int row, int col) { return sent_[Screen::CellIndex(row, col)]; }
  const Cell& Sent(int row, int col) const { return sent_[Screen::CellIndex(row, col)]; }

  std::array<Cell, Screen::kRows * Screen::kCols> sent_{};
  bool sent_valid_ = false;
  std::optional<TerminalStyle> style_;  // in force on the terminal; nothing when unknown
  int row_ = -1, col_ = -1;             // terminal cursor; -1 when unknown
};

}  // namespace pk
