// The List menu: the transaction browser, the debits of one account, the text search.
#include <string>

#include "budget/account_listing.h"
#include "budget/common_screens.h"
#include "budget/list_window.h"
#include "budget/screens.h"

namespace pk {

namespace {

// The numbers follow the order of the labels given to ChoiceMenu, counted from 1.
constexpr int kAllItem = 1, kAccountItem = 2, kSearchItem = 3, kReturnItem = 4;

// The item a hot key chooses, or 0. Only the key code counts.
int HotKeyItem(int code) {
  switch (code) {
    case 'a':
      return kAllItem;
    case 'd':
      return kAccountItem;
    case 's':
      return kSearchItem;
    case 'r':
      return kReturnItem;
    default:
      return 0;
  }
}

}  // namespace

void ListMenu(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  ShowTitle(program, " List Budget Transactions ");
  ScreenKeeper keeper(screen);
  ChoiceMenu menu(program,
                  {"All Transactions", "Debits to....?", "Search for....?", "Return to Main Menu"},
                  10, 38, s.BoxAttr[3], s.ColorA[1], s.ColorB[1], s.ColorC[1], s.ColorA[5]);
  menu.Draw();
  int current = kAllItem;
  menu.DrawItem(current, true);
  for (;;) {
    screen.Locate(1, 1);
    const Key k = program.console.GetKey();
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
    // 0 means that no item was chosen: the key only moved the mark or has no meaning here.
    if (chosen == 0) continue;
    // The mark comes off before the item runs and goes back on at the end of the loop. A hot key
    // does not move `current` itself, so each case sets where the mark returns.
    menu.DrawItem(current, false);
    switch (chosen) {
      case kAllItem: {
        int selector = kBrowseSelector;
        ListWindow(program, selector, std::string(10, ' '));
        // After the browser the mark stands on the return item, so that Enter then leaves the
        // menu.
        current = kReturnItem;
        break;
      }
      case kAccountItem: {
        // 0 is no account; DebitsToAccount takes 1 to kExpendable.
        int account = 0;
        AccountPrompt(program, account);
        current = kAccountItem;
        break;
      }
      case kSearchItem: {
        int selector = kSearchSelector;
        std::string text;
        // Sets the selector to -1 and the text to ten blanks or what was typed. After Esc the list
        // window is still called, with the blank text.
        SearchPrompt(program, selector, text);
        ListWindow(program, selector, text);
        current = kSearchItem;
        break;
      }
      // The return item ends the menu just as Esc does.
      default:
        return;
    }
    menu.DrawItem(current, true);
  }
}

}  // namespace pk
