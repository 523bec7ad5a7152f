#include "budget/reports/reports_menu.h"

#include <string>
#include <string_view>
#include <vector>

#include "budget/reports/account_report.h"
#include "budget/reports/monthly_report.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

constexpr int kMonthlyItem = 1, kAccountItem = 2, kReturnItem = 3;

void DrawBackground(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  screen.Color(s.ColorB[color_b::kShade], s.ColorA[color_a::kDesktop]);
  if (s.DisplayMode != 0) {
    screen.BlankRect(5, 2, 20, 79, s.BoxAttr[box_attr::kWindow]);
    return;
  }
  const std::string shade(78, static_cast<char>(176));
  for (int row = 5; row <= 20; ++row) screen.PrintAt(row, 2, shade);
}

// The position gives the item, so the order must match the menu: "i" is at index 1 and selects
// item 2.
constexpr std::string_view kHotKeys = "mir";  // lower case only, in item order

}  // namespace

void ReportsMenu(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  ShowTitle(program, " Pursekeep Reports ");
  ShowFooter(program, std::string(" Use ") + char{24} + char{25} + " to Select Desired Report ");
  ScreenKeeper keeper(screen);
  DrawBackground(program);
  ChoiceMenu menu(
      program, {"Monthly Budget Report", "Individual Account Report", "Return to Main Menu"}, 9, 25,
      s.BoxAttr[box_attr::kSubMenu], s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal],
      s.ColorC[color_c::kBright], s.ColorA[color_a::kHighlightBack]);
  menu.Draw();
  int current = kMonthlyItem;
  menu.DrawItem(current, true);
  bool footer_names_file = false;
  for (;;) {
    // The footer that names the report's file stays until the next key.
    const int chosen = menu.Choose(current, kHotKeys, [&] {
      // Runs after the first key of each Choose call, before that key is acted on, so the file
      // name goes even if the key is Esc.
      if (footer_names_file) ShowFooter(program);
      footer_names_file = false;
    });
    if (chosen == 0) return;
    // A hot key leaves current where it was, so the item to clear is the highlighted one, which
    // may differ from the chosen one.
    menu.DrawItem(current, false);
    if (chosen == kReturnItem) return;
    if (chosen == kMonthlyItem) footer_names_file = MonthlyBudgetReport(program);
    if (chosen == kAccountItem) footer_names_file = AccountReport(program);
    current = kReturnItem;
    menu.DrawItem(current, true);
  }
}

}  // namespace pk
