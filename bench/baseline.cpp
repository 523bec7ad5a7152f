// The baseline of the start-up benchmark: a minimal C++ ncurses program that reads three small
// files and draws one 80x25 screen of frames and text (a title, a menu box of eight items, a
// footer), then waits for one key.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <clocale>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, so a missing one adds 0 to the byte count
// and the run goes on.
std::string Slurp(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// All four edges are inclusive. The lines run between the corners, hence the -1: left 0 and right
// 79 give 78 cells from column 1.
void DoubleFrame(int top, int left, int bottom, int right) {
  mvadd_wch(top, left, WACS_D_ULCORNER);
  mvadd_wch(top, right, WACS_D_URCORNER);
  mvadd_wch(bottom, left, WACS_D_LLCORNER);
  mvadd_wch(bottom, right, WACS_D_LRCORNER);
  mvhline_set(top, left + 1, WACS_D_HLINE, right - left - 1);
  mvhline_set(bottom, left + 1, WACS_D_HLINE, right - left - 1);
  mvvline_set(top + 1, left, WACS_D_VLINE, bottom - top - 1);
  mvvline_set(top + 1, right, WACS_D_VLINE, bottom - top - 1);
}

// The blanks take the current attributes, so attrset must come first for the area to get its
// background colour.
void Fill(int top, int left, int bottom, int right) {
  for (int row = top; row <= bottom; ++row) mvhline(row, left, ' ', right - left + 1);
}

}  // namespace

int main() {
  // Must precede initscr, since ncurses takes the character encoding for the wide frame characters
  // from the locale.
  std::setlocale(LC_ALL, "");
  size_t bytes = 0;
  for (const char* name : {"$config.dat", "$account.bal", "$account.inf"})
    bytes += Slurp(name).size();

  initscr();
  // Ctrl-C now arrives as an ordinary key, so it too ends the wait in getch.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  curs_set(0);
  start_color();
  init_pair(1, COLOR_WHITE, COLOR_BLUE);
  init_pair(2, COLOR_WHITE, COLOR_CYAN);
  init_pair(3, COLOR_BLUE, COLOR_CYAN);
  init_pair(4, COLOR_WHITE, COLOR_BLACK);

  attrset(COLOR_PAIR(1) | A_BOLD);
  Fill(0, 0, 24, 79);
  DoubleFrame(0, 0, 2, 79);
  DoubleFrame(21, 0, 23, 79);
  DoubleFrame(3, 0, 20, 79);
  mvaddstr(1, 31, " Pursekeep Main Menu ");
  mvaddstr(22, 22, " Use the arrows to Select Desired Function ");
  mvprintw(24, 0, "%zu bytes read", bytes);

  attrset(COLOR_PAIR(2) | A_BOLD);
  // Drawn after the large frame, because later cells replace earlier ones.
  Fill(7, 24, 16, 55);
  DoubleFrame(7, 24, 16, 55);
  const char* items[] = {"Checks & Debits Entry",
                         "Deposits & Credits Entry",
                         "List Budget Transactions",
                         "Incomes Listing",
                         "Accounts Balances",
                         "Utilities/Configuration",
                         "Reports",
                         "Exit Program"};
  for (int i = 0; i < 8; ++i) {
    attrset(i == 0 ? COLOR_PAIR(4) | A_BOLD : COLOR_PAIR(3));
    // Each bar is 2 + 24 + 2 = 28 cells, columns 26 to 53, which leaves one blank column inside
    // each border (24 and 55).
    mvprintw(8 + i, 26, "  %-24s  ", items[i]);
  }
  refresh();
  getch();
  endwin();
  return 0;
}
