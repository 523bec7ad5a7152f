// The benchmark's baseline: a bare C++ ncurses program that draws the screens pursekep showed
// in the same run, one after another, and leaves the bytes to ncurses. It reads the screens
// from a file (baseline FRAMES): each is 25 rows of 80 cells and the cursor, as
// bench/screens.py wrote them. The first is drawn at once; each key or resize draws the next,
// in the middle of the terminal as pursekep places its screen (after a resize the whole
// terminal is drawn again); the key after the last ends the program.
//
// A cell is 8 bytes: the character (a Unicode code point, 32 bits little-endian), the
// foreground and background (ANSI 0-15, 255 for the terminal's default) and the attributes
// (1 bold, 2 blink, 4 reverse, 8 underline, 16 dim), then a byte of nothing. A frame ends with
// the cursor (visible 0 or 1, row, column (1-based), a byte of nothing) and the cell that fills
// the terminal around the screen when it is larger.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kCellBytes = 8;
constexpr int kFrameBytes = kRows * kCols * kCellBytes + 4 + kCellBytes;
constexpr uint8_t kDefault = 255;

using Frame = std::array<char, kFrameBytes>;

// One pair for each foreground and background (16 x 16, and the default colour), made when a
// cell first needs it.
class Pairs {
 public:
  short Of(uint8_t fg, uint8_t bg) {
    if (fg == kDefault && bg == kDefault) return 0;
    const int index = Slot(fg) * 17 + Slot(bg);
    if (pair_[index] == 0) {
      pair_[index] = ++made_;
      init_pair(made_, fg == kDefault ? -1 : fg, bg == kDefault ? -1 : bg);
    }
    return pair_[index];
  }

 private:
  static int Slot(uint8_t c) { return c == kDefault ? 16 : c & 15; }
  std::array<short, 17 * 17> pair_{};
  short made_ = 0;
};

void Put(int row, int col, const uint8_t* cell, Pairs& pairs) {
  wchar_t text[2] = {static_cast<wchar_t>(cell[0] | cell[1] << 8 | cell[2] << 16 | cell[3] << 24),
                     0};
  attr_t attrs = A_NORMAL;
  if (cell[6] & 1) attrs |= A_BOLD;
  if (cell[6] & 2) attrs |= A_BLINK;
  if (cell[6] & 4) attrs |= A_REVERSE;
  if (cell[6] & 8) attrs |= A_UNDERLINE;
  if (cell[6] & 16) attrs |= A_DIM;
  cchar_t shown;
  setcchar(&shown, text, attrs, pairs.Of(cell[4], cell[5]), nullptr);
  mvadd_wch(row, col, &shown);
}

void Draw(const Frame& frame, Pairs& pairs) {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  const int top = rows > kRows ? (rows - kRows) / 2 : 0;
  const int left = cols > kCols ? (cols - kCols) / 2 : 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(frame.data());
  const uint8_t* cursor = bytes + kRows * kCols * kCellBytes;
  const uint8_t* surround = cursor + 4;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const bool inside = row >= top && row < top + kRows && col >= left && col < left + kCols;
      Put(row, col, inside ? bytes + ((row - top) * kCols + col - left) * kCellBytes : surround,
          pairs);
    }
  }
  curs_set(cursor[0] ? 1 : 0);
  if (cursor[0]) move(top + cursor[1] - 1, left + cursor[2] - 1);
  refresh();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: baseline FRAMES\n", stderr);
    return 2;
  }
  std::ifstream frames(argv[1], std::ios::binary);
  Frame frame;
  if (!frames.read(frame.data(), kFrameBytes)) {
    std::fputs("baseline: no frame to draw\n", stderr);
    return 1;
  }
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);  // as pursekep: a lone Esc is a key at once, not a second later
  start_color();
  use_default_colors();
  Pairs pairs;
  Draw(frame, pairs);
  while (frames.read(frame.data(), kFrameBytes)) {
    if (getch() == KEY_RESIZE) {
      clear();
    } else {
      // A key the terminal type does not know arrives as several characters: one frame for all.
      timeout(10);
      while (getch() != ERR) {
      }
      timeout(-1);
    }
    Draw(frame, pairs);
  }
  getch();
  endwin();
  return 0;
}
