#include "platform/terminal_painter.h"

#include <algorithm>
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

bool IsBlank(uint8_t ch) {
  return ch == ' ' || ch == 0x00;
}

bool FillsTerminal(const TerminalPlace& place) {
  return place.top == 0 && place.left == 0 && place.rows == Screen::kRows &&
         place.cols == Screen::kCols;
}

}  // namespace

TerminalPainter::TerminalPainter(TerminalSequences sequences, ColourDepth depth, bool utf8)
    : seq_(std::move(sequences)), depth_(depth), utf8_(utf8) {}

std::string TerminalPainter::Clear(const Screen& screen, const TerminalPlace& place) {
  // Blanks in their own colours cost nothing once the clear has made them; around a centred
  // screen the terminal stays in the normal attributes.
  uint8_t attr = 7;
  if (FillsTerminal(place) && seq_.erase_in_colour && seq_.clear_homes_cursor) {
    std::array<int, 256> blanks{};
    for (int row = 1; row <= Screen::kRows; ++row)
      for (int col = 1; col <= Screen::kCols; ++col)
        if (const Cell& cell = screen.At(row, col); IsBlank(cell.ch)) ++blanks[cell.attr];
    int most = 0;
    for (size_t a = 0; a < blanks.size(); ++a)
      if (blanks[a] > most && CanErase(StyleOf(static_cast<uint8_t>(a), depth_))) {
        most = blanks[a];
        attr = static_cast<uint8_t>(a);
      }
  }
  std::string out;
  if (attr == 7) {
    out = Normal();
  } else {
    SetStyle(StyleOf(attr, depth_), out);
  }
  out += seq_.clear;
  row_ = col_ = seq_.clear_homes_cursor ? 0 : -1;
  sent_.fill(Cell{' ', attr});
  sent_valid_ = true;
  return out;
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

bool TerminalPainter::CanErase(const TerminalStyle& style) const {
  return !style.reverse && (seq_.erase_in_colour || depth_ == ColourDepth::kNone);
}

bool TerminalPainter::Changed(const Screen& screen, int row, int col) const {
  return !sent_valid_ || Sent(row, col) != screen.At(row, col);
}

int TerminalPainter::NextChange(const Screen& screen, int row, int col,
                                const TerminalPlace& place) const {
  const int trow = place.top + row - 1;
  for (; col <= Screen::kCols; ++col) {
    const int tcol = place.left + col - 1;
    if (tcol >= place.cols) return 0;
    if (place.last_cell_scrolls && trow == place.rows - 1 && tcol == place.cols - 1) return 0;
    if (Changed(screen, row, col)) return col;
  }
  return 0;
}

int TerminalPainter::SendRun(const Screen& screen, int row, int col, const TerminalPlace& place,
                             std::string& out) {
  const Cell cell = screen.At(row, col);
  const int trow = place.top + row - 1;
  const int tcol = place.left + col - 1;
  // The cells from col on that changed and look like it, then those that look like it at all
  // up to the last of them that changed.
  int changed_end = col, alike_end = col, last_alike = col;
  int changed_later = 0;  // changed cells of the run after changed_end
  bool contiguous = true;
  for (int c = col + 1; c <= Screen::kCols; ++c) {
    const int tc = place.left + c - 1;
    if (tc >= place.cols || screen.At(row, c) != cell) break;
    if (place.last_cell_scrolls && trow == place.rows - 1 && tc == place.cols - 1) break;
    last_alike = c;
    if (Changed(screen, row, c)) {
      alike_end = c;
      if (contiguous)
        changed_end = c;
      else
        ++changed_later;
    } else {
      contiguous = false;
    }
  }
  const std::string glyph = Glyph(cell.ch);
  // What the cursor costs from where a choice leaves it to the next cell to send in the row.
  const auto move_after = [&](int at_col, int covered_end) -> size_t {
    const int next = NextChange(screen, row, covered_end + 1, place);
    if (next == 0) return 0;
    const int from = place.left + at_col - 1;
    const int to = place.left + next - 1;
    return from == to ? 0 : MoveFrom(trow, from, trow, to).size();
  };

  const int plain_count = changed_end - col + 1;
  std::string best;
  best.reserve(glyph.size() * static_cast<size_t>(plain_count));
  for (int i = 0; i < plain_count; ++i) best += glyph;
  int covered = changed_end;
  bool cursor_stays = false;
  // Written cell by cell, the later changed cells of the run still cost their glyphs.
  size_t best_cost = best.size() + move_after(changed_end + 1, changed_end) +
                     glyph.size() * static_cast<size_t>(changed_later);

  const int alike_count = alike_end - col + 1;
  if (alike_count > 1 && seq_.repeat && glyph.size() == 1) {
    std::string repeated = seq_.repeat(glyph[0], alike_count);
    const size_t cost = repeated.size() + move_after(alike_end + 1, alike_end);
    if (!repeated.empty() && cost < best_cost) {
      best = std::move(repeated);
      best_cost = cost;
      covered = alike_end;
    }
  }
  const TerminalStyle style = StyleOf(cell.attr, depth_);
  if (glyph == " " && CanErase(style)) {
    // To the end of the terminal's row: every cell from here on is this blank.
    if (!seq_.erase_line.empty() && last_alike == Screen::kCols &&
        place.left + Screen::kCols == place.cols &&
        seq_.erase_line.size() + move_after(col, Screen::kCols) < best_cost) {
      best = seq_.erase_line;
      best_cost = best.size();
      covered = Screen::kCols;
      cursor_stays = true;
    }
    if (seq_.erase_chars) {
      std::string erase = seq_.erase_chars(alike_count);
      const size_t cost = erase.size() + move_after(col, alike_end);
      if (!erase.empty() && cost < best_cost) {
        best = std::move(erase);
        best_cost = cost;
        covered = alike_end;
        cursor_stays = true;
      }
    }
  }
  SetStyle(style, out);
  out += best;
  for (int c = col; c <= covered; ++c) Sent(row, c) = cell;
  row_ = trow;
  col_ = cursor_stays ? tcol : place.left + covered;
  // After the last column the cursor waits to wrap, or has wrapped: its place is unknown.
  if (col_ >= place.cols) row_ = col_ = -1;
  return covered;
}

std::string TerminalPainter::Update(const Screen& screen, const TerminalPlace& place) {
  std::string out;
  for (int row = 1; row <= Screen::kRows; ++row) {
    const int trow = place.top + row - 1;
    if (trow >= place.rows) break;
    for (int col = NextChange(screen, row, 1, place); col != 0;
         col = NextChange(screen, row, col + 1, place)) {
      const int tcol = place.left + col - 1;
      if (trow != row_ || tcol != col_) {
        std::string move = MoveTo(trow, tcol);
        // A short gap of unchanged cells in the attributes in force is cheaper written again.
        const int gap = tcol - col_;
        if (trow == row_ && gap > 0 && gap <= kMostGapRewritten) {
          std::string again = Rewrite(screen, row, col - gap, col);
          if (!again.empty() && again.size() < move.size()) move = std::move(again);
        }
        out += move;
      }
      col = SendRun(screen, row, col, place, out);
    }
  }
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

std::string TerminalPainter::MoveFrom(int from_row, int from_col, int row, int col) const {
  std::string best = seq_.move(row, col);
  const auto consider = [&best](std::string other) {
    if (!other.empty() && other.size() < best.size()) best = std::move(other);
  };
  const auto by = [](const std::function<std::string(int)>& move, int cells) {
    return move ? move(cells) : std::string();
  };
  if (row == 0 && col == 0) consider(seq_.home);
  if (from_row < 0 || from_col < 0) return best;
  if (row == from_row) {
    consider(by(seq_.column, col));
    if (col > from_col) consider(by(seq_.right, col - from_col));
    if (col < from_col) consider(by(seq_.left, from_col - col));
    if (col == 0) consider(seq_.carriage_return);
  } else if (col == from_col) {
    consider(by(seq_.row, row));
    if (row > from_row) consider(by(seq_.down, row - from_row));
    if (row < from_row) consider(by(seq_.up, from_row - row));
  }
  return best;
}

}  // namespace pk
