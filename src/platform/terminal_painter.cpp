/*
 * Builds strings of terminal bytes and writes nothing itself, so the caller has to send them in
 * the order they were made. Beside them it keeps a model of the terminal: the cells sent, the
 * attributes in force and the cursor's place, which can all be unknown. Update compares the screen
 * with that model, picks a short way to a changed cell, sets its attributes, adds its character
 * and moves the model on. Cleared and Invalidate set the model outright, for when the terminal was
 * changed by other means.
 */
#include "platform/terminal_painter.h"

#include <cwchar>
#include <utility>

#include "platform/cp437.h"

namespace pk {

namespace {

constexpr int kMostGapRewritten = 4;  // unchanged cells rewritten rather than moving over them

// Encodes one code point as one to four bytes of UTF-8. U+2500, a frame line, takes the third
// branch: 0x2500 >> 12 is 2 and gives E2, the middle six bits are 0x14 and give 94, the low six
// are 0 and give 80.
void AppendUtf8(char32_t u, std::string& out) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

TerminalPainter::TerminalPainter(TerminalSequences sequences, ColourDepth depth, bool utf8)
    : seq_(std::move(sequences)), depth_(depth), utf8_(utf8) {}

void TerminalPainter::Cleared() {
  // Attribute 7 is light grey on black, so after a clear the next Update passes over plain spaces
  // and sends only the rest.
  sent_.fill(Cell{' ', 7});
  sent_valid_ = true;
  style_ = TerminalStyle{};
  row_ = col_ = -1;
}

void TerminalPainter::Invalidate() {
  sent_valid_ = false;
  // With no style known, SetStyle starts from a reset and Rewrite declines; the -1 below likewise
  // rules out a move along the row.
  style_.reset();
  row_ = col_ = -1;
}

std::string TerminalPainter::Normal() {
  std::string out = seq_.reset;
  const TerminalStyle normal{};
  // The colours are named after the reset, because the terminal's default pair need not be light
  // grey on black.
  if (depth_ != ColourDepth::kNone)
    out += seq_.foreground(normal.foreground) + seq_.background(normal.background);
  style_ = normal;
  return out;
}

std::string TerminalPainter::Park(int row, int col) {
  row_ = row;
  col_ = col;
  return seq_.move(row, col);
}

std::string TerminalPainter::Glyph(uint8_t ch) const {
  const char32_t u = Cp437ToUnicode(ch);
  if (u >= 0x20 && u < 0x7F) return std::string(1, static_cast<char>(u));
  // A cell is one column: a character the locale gives another width shows as '?'.
  if (!utf8_ || u < 0x20 || u == 0x7F || wcwidth(static_cast<wchar_t>(u)) != 1) return "?";
  std::string out;
  AppendUtf8(u, out);
  return out;
}

// Without colours, styles that differ in colour alone count as alike, so no bytes are spent on
// going from one to the other.
bool TerminalPainter::SameLook(const TerminalStyle& a, const TerminalStyle& b) const {
  const bool same_colours = depth_ == ColourDepth::kNone ||
                            (a.foreground == b.foreground && a.background == b.background);
  return same_colours && a.bold == b.bold && a.blink == b.blink && a.reverse == b.reverse;
}

std::string TerminalPainter::Rewrite(const Screen& screen, int row, int from, int to) const {
  // An empty result tells Update to keep the cursor move. Before the first full frame the gap's
  // cells cannot be taken as already shown.
  if (!sent_valid_ || !style_) return {};
  std::string again;
  for (int col = from; col < to; ++col) {
    const Cell& kept = screen.At(row, col);
    if (!SameLook(StyleOf(kept.attr, depth_), *style_)) return {};
    again += Glyph(kept.ch);
  }
  return again;
}

void TerminalPainter::SetStyle(const TerminalStyle& style, std::string& out) {
  const bool colour = depth_ != ColourDepth::kNone;
  if (style_ && SameLook(*style_, style)) return;
  // An attribute can only be switched off by switching them all off.
  const bool reset = !style_ || (style_->bold && !style.bold) || (style_->blink && !style.blink) ||
                     (style_->reverse && !style.reverse);
  // From bold to plain, the reset also loses the colours, so both are sent again below, along with
  // any other attribute still wanted.
  if (reset) out += seq_.reset;
  const auto turned_on = [&](bool now, bool wanted) { return wanted && (reset || !now); };
  if (turned_on(style_ && style_->bold, style.bold)) out += seq_.bold;
  if (turned_on(style_ && style_->blink, style.blink)) out += seq_.blink;
  if (turned_on(style_ && style_->reverse, style.reverse)) out += seq_.reverse;
  if (colour) {
    if (reset || style_->foreground != style.foreground) out += seq_.foreground(style.foreground);
    if (reset || style_->background != style.background) out += seq_.background(style.background);
  }
  style_ = style;
}

std::string TerminalPainter::Update(const Screen& screen, const TerminalPlace& place) {
  std::string out;
  for (int row = 1; row <= Screen::kRows; ++row) {
    const int trow = place.top + row - 1;
    if (trow >= place.rows) break;
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& cell = screen.At(row, col);
      // Screen rows and columns count from 1, the array from 0: row 2, column 1 is index 80 on 80
      // columns.
      Cell& sent = sent_[(row - 1) * Screen::kCols + (col - 1)];
      if (sent_valid_ && sent == cell) continue;
      const int tcol = place.left + col - 1;
      if (tcol >= place.cols) break;
      if (place.last_cell_scrolls && trow == place.rows - 1 && tcol == place.cols - 1) continue;
      if (trow != row_ || tcol != col_) {
        std::string move = MoveTo(trow, tcol);
        // A short gap of unchanged cells in the attributes in force is cheaper written again.
        const int gap = tcol - col_;
        // With column 12 just written and column 15 changed, the gap is 2: columns 13 and 14 are
        // written again if that takes fewer bytes than the move. This comes before SetStyle, as
        // the gap must match the attributes still in force.
        if (trow == row_ && gap > 0 && gap <= kMostGapRewritten) {
          std::string again = Rewrite(screen, row, col - gap, col);
          if (!again.empty() && again.size() < move.size()) move = std::move(again);
        }
        out += move;
      }
      SetStyle(StyleOf(cell.attr, depth_), out);
      out += Glyph(cell.ch);
      // The cell counts as sent although its bytes are only in the string: if they are lost,
      // Invalidate has to be called.
      sent = cell;
      row_ = trow;
      col_ = tcol + 1;
      // After the last column the cursor waits to wrap, or has wrapped: its place is unknown.
      if (col_ >= place.cols) row_ = col_ = -1;
    }
  }
  // Set only after the loop, which needs the old value to send the whole screen after Invalidate.
  sent_valid_ = true;
  return out + PlaceCursor(screen, place);
}

std::string TerminalPainter::PlaceCursor(const Screen& screen, const TerminalPlace& place) {
  if (!screen.cursor_visible()) return {};
  const int trow = place.top + screen.cursor_row() - 1;
  const int tcol = place.left + screen.cursor_col() - 1;
  // Nothing is sent when the cursor is already there, as after typing at it, or when its place
  // lies beyond the terminal's edge.
  if ((trow == row_ && tcol == col_) || trow >= place.rows || tcol >= place.cols) return {};
  std::string move = MoveTo(trow, tcol);
  row_ = trow;
  col_ = tcol;
  return move;
}

std::string TerminalPainter::MoveTo(int row, int col) const {
  std::string best = seq_.move(row, col);
  if (row == 0 && col == 0 && !seq_.home.empty() && seq_.home.size() < best.size())
    best = seq_.home;
  // A move along the row needs a known cursor on that row and a terminal that has the sequence. On
  // equal length the full address is kept.
  if (row == row_ && col_ >= 0 && seq_.column) {
    std::string along = seq_.column(col);
    if (!along.empty() && along.size() < best.size()) best = std::move(along);
  }
  return best;
}

}  // namespace pk
