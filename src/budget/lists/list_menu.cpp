// The List menu: the transaction browser, the debits of one account, the text search.
#include "budget/lists/list_menu.h"

#include <string>
#include <string_view>

#include "budget/lists/account_listing.h"
#include "budget/lists/list_window.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

constexpr int kAllItem = 1, kAccountItem = 2, kSearchItem = 3, kReturnItem = 4;

constexpr std::string_view kHotKeys = "adsr";  // lower case only, in item order

}  // namespace

void ListMenu(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  ShowTitle(program, " List Budget Transactions ");
  ScreenKeeper keeper(screen);
  ChoiceMenu menu(
      program, {"All Transactions", "Debits to....?", "Search for....?", "Return to Main Menu"}, 10,
      38, s.BoxAttr[box_attr::kSubMenu], s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal],
      s.ColorC[color_c::kBright], s.ColorA[color_a::kHighlightBack]);
  menu.Draw();
  int current = kAllItem;
  menu.DrawItem(current, true);
  for (;;) {
    const int chosen = menu.Choose(current, kHotKeys);
    // Neither this return nor the one in the default case repaints anything: keeper saved the
    // screen before the menu was drawn and gives it back when it goes out of scope.
    if (chosen == 0) return;
    menu.DrawItem(current, false);
    switch (chosen) {
      case kAllItem: {
        // ListWindow takes its selector by non-const reference, so the constant needs a local
        // variable. The ten blanks fill the search text argument, which the browser path does not
        // read.
        int selector = kBrowseSelector;
        ListWindow(program, selector, std::string(10, ' '));
        current = kReturnItem;
        break;
      }
      case kAccountItem: {
        int account = 0;
        // AccountPrompt opens the list window itself, so this case has no ListWindow call; the
        // number left in account is not used afterwards.
        AccountPrompt(program, account);
        current = kAccountItem;
        break;
      }
      case kSearchItem: {
        int selector = kSearchSelector;
        std::string text;
        SearchPrompt(program, selector, text);
        // The selector picks the listing: while it is still -1, ListWindow hands text to
        // TextSearch.
        ListWindow(program, selector, text);
        current = kSearchItem;
        break;
      }
      default:
        return;
    }
    menu.DrawItem(current, true);
  }
}

}  // namespace pk
