#include <string>
#include <string_view>
#include <vector>

#include "budget/balances/balances_menu.h"
#include "budget/entry/entry_forms.h"
#include "budget/files/month_index.h"
#include "budget/lists/credits_listing.h"
#include "budget/lists/list_menu.h"
#include "budget/reports/reports_menu.h"
#include "budget/shell/shell_screens.h"
#include "budget/ui/common_screens.h"
#include "budget/utilities/utilities_menu.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

constexpr std::string_view kHotKeys = "cdliaure";  // lower case only, in item order
// Item 8 has no case of its own in MainMenu; the default branch takes it.
constexpr int kExitItem = 8;

ChoiceMenu MakeMainMenu(Program& program) {
  const State& s = program.state;
  return ChoiceMenu(program,
                    {"Checks & Debits Entry", "Deposits & Credits Entry",
                     "List Budget Transactions", "Incomes Listing", "Accounts Balances",
                     "Utilities/Configuration", "Reports", "Exit Program"},
                    s.BoxAttr[box_attr::kMainMenu], s.ColorA[color_a::kDesktop],
                    s.ColorB[color_b::kMenuItemBack], s.ColorC[color_c::kBright],
                    s.ColorA[color_a::kHighlightBack]);
}

// Runs an entry form; when it added entries to its month index they are sorted and saved.
// True when they were (the menu is drawn again over the saving notice).
bool RunEntryForm(Program& program, void (*form)(Program&), MonthIndexKind kind) {
  const int count_before = program.state.Index(kind).count;
  form(program);
  if (program.state.Index(kind).count <= count_before) return false;
  ShowSavingNotice(program);
  ShowTitle(program);
  ShowFooter(program);
  SortMonthIndex(program.state, kind);
  SaveMonthIndex(program.files, program.state, kind);
  return true;
}

}  // namespace

void MainMenu(Program& program) {
  for (;;) {
    ChoiceMenu menu = MakeMainMenu(program);
    menu.Draw();
    int highlighted = 1;
    menu.DrawItem(highlighted, true);
    bool rebuild = false;
    while (!rebuild) {
      int chosen = menu.Choose(highlighted, kHotKeys);
      if (chosen == 0) chosen = kExitItem;  // Esc opens the exit dialogue
      menu.DrawItem(highlighted, false);
      int next = 1;
      switch (chosen) {
        case 1:
          rebuild = RunEntryForm(program, EnterDebits, MonthIndexKind::kDebits);
          next = 2;
          break;
        case 2:
          rebuild = RunEntryForm(program, EnterCredits, MonthIndexKind::kCredits);
          break;
        case 3:
          ListMenu(program);
          break;
        case 4:
          CreditsListing(program);
          break;
        case 5:
          AccountBalances(program);
          break;
        case 6:
          UtilitiesMenu(program);
          break;
        case 7:
          ReportsMenu(program);
          break;
        default:
          ExitDialogue(program);
          break;
      }
      if (rebuild) break;
      highlighted = next;
      menu.DrawItem(highlighted, true);
      ShowTitle(program);
      ShowFooter(program);
    }
  }
}

}  // namespace pk
