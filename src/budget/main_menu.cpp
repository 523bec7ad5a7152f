/*
 * Runs the main menu: it draws the items, moves the highlight with the arrow keys and calls the
 * screen behind the chosen item. The two entry forms are bracketed by a count of index entries;
 * when the count has grown, the index is sorted and saved and the whole menu is built again. After
 * the other screens the same menu goes on, with its highlight, title and footer put back. The loop
 * has no return of its own.
 */
#include <string>
#include <string_view>
#include <vector>

#include "budget/common_screens.h"
#include "budget/month_index.h"
#include "budget/screens.h"
#include "budget/shell_screens.h"

namespace pk {

namespace {

constexpr std::string_view kHotKeys = "cdliaure";  // lower case only, in item order
constexpr int kExitItem = 8;

ChoiceMenu MakeMainMenu(Program& program) {
  const State& s = program.state;
  return ChoiceMenu(program,
                    {"Checks & Debits Entry", "Deposits & Credits Entry",
                     "List Budget Transactions", "Incomes Listing", "Accounts Balances",
                     "Utilities/Configuration", "Reports", "Exit Program"},
                    s.BoxAttr[2], s.ColorA[1], s.ColorB[3], s.ColorC[1], s.ColorA[5]);
}

// The item a key selects, or 0 when it only moves the highlight or does nothing.
int SelectedItem(int code, int highlighted) {
  if (code == key::kEnter) return highlighted;
  if (code == key::kEsc) return kExitItem;
  // The position in kHotKeys plus one is the item number, so "d" at position 1 gives item 2. The
  // range test on the next line matters because the cast narrows the code: 355 would otherwise
  // pass for "c", which is 99.
  const auto hot = kHotKeys.find(static_cast<char>(code));
  if (code > 0 && code < 256 && hot != std::string_view::npos) return static_cast<int>(hot) + 1;
  return 0;
}

// After an entry form: when it added index entries they are sorted and saved.
bool SaveGrownIndex(Program& program, int count_before, int count_after, void (*sort)(State&),
                    void (*save)(Program&)) {
  // An equal or smaller count means nothing was added, so the index file is left alone and the
  // caller keeps its menu.
  if (count_after <= count_before) return false;
  ShowSavingNotice(program);
  ShowTitle(program);
  ShowFooter(program);
  // Sorting comes before saving so that the file receives the entries in sorted order.
  sort(program.state);
  save(program);
  return true;
}

}  // namespace

void MainMenu(Program& program) {
  State& s = program.state;
  for (;;) {
    ChoiceMenu menu = MakeMainMenu(program);
    menu.Draw();
    int highlighted = 1;
    menu.DrawItem(highlighted, true);
    bool rebuild = false;
    while (!rebuild) {
      program.screen.Locate(1, 1);
      const int code = program.console.GetKey().code;
      if (code == key::kDown || code == key::kUp) {
        menu.DrawItem(highlighted, false);
        highlighted = code == key::kDown ? menu.Next(highlighted) : menu.Previous(highlighted);
        menu.DrawItem(highlighted, true);
        continue;
      }
      const int chosen = SelectedItem(code, highlighted);
      if (chosen == 0) continue;
      menu.DrawItem(highlighted, false);
      // Item 1 gets the highlight after a screen unless the case says otherwise; debit entry moves
      // it on to item 2.
      int next = 1;
      switch (chosen) {
        case 1: {
          // The count has to be taken before the form runs, as it is the only measure of whether
          // entries were added.
          const int before = s.DebitCount;
          EnterDebits(program);
          rebuild = SaveGrownIndex(program, before, s.DebitCount, SortDebitIndex, SaveDebitIndex);
          next = 2;
          break;
        }
        case 2: {
          const int before = s.CreditCount;
          EnterCredits(program);
          rebuild =
              SaveGrownIndex(program, before, s.CreditCount, SortCreditIndex, SaveCreditIndex);
          break;
        }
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
      // Leaves the key loop so the outer loop draws a new menu with item 1 highlighted. The value
      // in next therefore counts only when nothing was saved.
      if (rebuild) break;
      highlighted = next;
      menu.DrawItem(highlighted, true);
      ShowTitle(program);
      ShowFooter(program);
    }
  }
}

}  // namespace pk
