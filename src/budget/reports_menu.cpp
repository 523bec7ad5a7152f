/*
 * Shows the Reports menu with its own key loop, runs the chosen report and comes back until Return
 * or Esc. A key is first looked up as a hot key, then Enter, Esc and the arrows are handled, and a
 * nonzero item leads to a report or out of the menu. The saved screen is restored on the way out.
 */
#include <string>
#include <vector>

#include "budget/account_report.h"
#include "budget/common_screens.h"
#include "budget/monthly_report.h"
#include "budget/screens.h"

namespace pk {

namespace {

constexpr int kMonthlyItem = 1, kAccountItem = 2, kReturnItem = 3;

void DrawBackground(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  screen.Color(s.ColorB[4], s.ColorA[1]);
  if (s.DisplayMode != 0) {
    screen.BlankRect(5, 2, 20, 79, s.BoxAttr[1]);
    return;
  }
  const std::string shade(78, static_cast<char>(176));
  for (int row = 5; row <= 20; ++row) screen.PrintAt(row, 2, shade);
}

// The item chosen by a key, or 0. Only the key code counts, so "P" and "H" move like Down
// and Up.
int HotKeyItem(int code) {
  switch (code) {
    case 'm':
      return kMonthlyItem;
    case 'i':
      return kAccountItem;
    case 'r':
      return kReturnItem;
    default:
      return 0;
  }
}

}  // namespace

void ReportsMenu(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  ShowTitle(program, " Pursekeep Reports ");
  ShowFooter(program, std::string(" Use ") + char{24} + char{25} + " to Select Desired Report ");
  ScreenKeeper keeper(screen);
  DrawBackground(program);
  ChoiceMenu menu(program,
                  {"Monthly Budget Report", "Individual Account Report", "Return to Main Menu"}, 9,
                  25, s.BoxAttr[3], s.ColorA[1], s.ColorB[1], s.ColorC[1], s.ColorA[5]);
  menu.Draw();
  int current = kMonthlyItem;
  menu.DrawItem(current, true);
  for (;;) {
    screen.Locate(1, 1);
    const Key k = program.console.GetKey();
    // Stays 0 for the arrows, so after moving the highlight they fall through to the continue
    // below; Enter replaces it with the highlighted item.
    int chosen = HotKeyItem(k.code);
    switch (k.code) {
      case key::kEnter:
        chosen = current;
        break;
      case key::kEsc:
        return;
      case key::kDown:
      case key::kUp:
        menu.DrawItem(current, false);
        current = k.code == key::kDown ? menu.Next(current) : menu.Previous(current);
        menu.DrawItem(current, true);
        break;
    }
    if (chosen == 0) continue;
    // The highlight is cleared on the item it stands on, since a hot key can choose another
    // without moving it.
    menu.DrawItem(current, false);
    if (chosen == kReturnItem) return;
    if (chosen == kMonthlyItem)
      MonthlyBudgetReport(program);
    else
      AccountReport(program);
    // After a report the highlight waits on Return, so Enter alone then leaves the menu.
    current = kReturnItem;
    menu.DrawItem(current, true);
  }
}

}  // namespace pk
