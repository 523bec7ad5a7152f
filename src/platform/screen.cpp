#include "platform/screen.h"

#include <algorithm>

namespace pk {

namespace {
// Code page 437 double-line frame characters.
constexpr uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr uint8_t kHorizontal = 205, kVertical = 186;
// At returns a reference, so a place off the screen needs a blank cell that outlives the call.
const Cell kOffScreen{};
}  // namespace

Screen::Screen() {
  cells_.fill(Cell{' ', 7});
}

void Screen::Color(int foreground, int background) {
  attr_ = ((foreground & 15) + 16 * (background & 15)) & 0xFF;
}

void Screen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void Screen::Put(int row, int col, Cell cell) {
  if (!Inside(row, col)) return;
  Cell& target = cells_[CellIndex(row, col)];
  if (target == cell) return;
  target = cell;
  ++generation_;
}

const Cell& Screen::At(int row, int col) const {
  if (!Inside(row, col)) return kOffScreen;
  return cells_[CellIndex(row, col)];
}

void Screen::Print(std::string_view text) {
  for (char ch : text) {
    if (row_ > kRows) break;
    Put(row_, col_, Cell{static_cast<uint8_t>(ch), static_cast<uint8_t>(attr_)});
    if (++col_ > kCols) {
      col_ = 1;
      ++row_;
    }
  }
  row_ = std::min(row_, kRows);
}

void Screen::PrintAt(int row, int col, std::string_view text) {
  Locate(row, col);
  Print(text);
}

void Screen::Clear() {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) Put(r, c, Cell{' ', static_cast<uint8_t>(attr_)});
  row_ = col_ = 1;
}

void Screen::Frame(int top, int left, int bottom, int right, int attr) {
  const auto a = static_cast<uint8_t>(attr);
  for (int c = left + 1; c < right; ++c) {
    Put(top, c, Cell{kHorizontal, a});
    Put(bottom, c, Cell{kHorizontal, a});
  }
  for (int r = top + 1; r < bottom; ++r) {
    Put(r, left, Cell{kVertical, a});
    Put(r, right, Cell{kVertical, a});
  }
  Put(top, left, Cell{kTopLeft, a});
  Put(top, right, Cell{kTopRight, a});
  Put(bottom, left, Cell{kBottomLeft, a});
  Put(bottom, right, Cell{kBottomRight, a});
}

void Screen::BlankRect(int top, int left, int bottom, int right, int attr) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) Put(r, c, Cell{' ', static_cast<uint8_t>(attr)});
}

// The whole screen gives 25 * 80 - 1 = 1999.
int Screen::SaveSize(int top, int left, int bottom, int right) {
  return (bottom - top + 1) * (right - left + 1) - 1;
}

SavedRect Screen::Save(int top, int left, int bottom, int right) const {
  SavedRect saved{top, left, bottom, right, {}};
  // An inverted rectangle can give a negative count, which as size_t would be a huge reservation;
  // it saves no cells.
  if (bottom >= top && right >= left)
    saved.cells.reserve(static_cast<size_t>((bottom - top + 1) * (right - left + 1)));
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) saved.cells.push_back(At(r, c));
  return saved;
}

void Screen::Restore(const SavedRect& saved) {
  size_t i = 0;
  for (int r = saved.top; r <= saved.bottom; ++r)
    for (int c = saved.left; c <= saved.right; ++c) {
      // Cells are taken row by row, as Save stored them; a list shorter than its rectangle ends
      // the restore early.
      if (i >= saved.cells.size()) return;
      Put(r, c, saved.cells[i++]);
    }
}

std::string Screen::Text(int row, int from, int to) const {
  std::string text;
  for (int c = from; c <= to; ++c) text.push_back(static_cast<char>(At(row, c).ch));
  return text;
}

}  // namespace pk
