#include "budget/lists/list_window.h"

#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/lists/account_listing.h"
#include "budget/lists/debit_edit.h"
#include "budget/lists/page_browser.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/pick_list.h"
#include "platform/color_slots.h"
#include "platform/field_editor.h"

namespace pk {

namespace {}  // namespace

void ListWindow(Program& program, int& selector, const std::string& search_text) {
  Screen& screen = program.screen;
  const State& s = program.state;
  // Must come before the drawing calls, so that what it saves is the caller's screen and not the
  // empty window.
  ScreenKeeper keeper(screen);
  screen.Frame(4, 1, 21, 80, s.BoxAttr[box_attr::kWindow]);
  screen.BlankRect(5, 2, 20, 79, s.BoxAttr[box_attr::kWindow]);
  if (selector == kBrowseSelector)
    TransactionBrowser(program);
  else if (selector == kSearchSelector)
    TextSearch(program, search_text);
  else
    DebitsToAccount(program, selector);
}

void TransactionBrowser(Program& program) {
  BrowserSetup setup;
  setup.credits = false;
  setup.missing_message = "DEBITS.DAT file does not exist!";
  setup.payee_heading = kPayeeHeading;
  setup.footer = " <Page Up>    <Page Down>    <F5> = Edit    <ESC> = Exit ";
  setup.title = " List Budget Transactions ";
  setup.title_after_edit = setup.title;
  setup.redraw_after_move = true;
  // The callback holds program by reference, and setup lives until BrowsePages returns, so both
  // outlast each F5 call.
  setup.edit = [&program](ListPage& page, RecordFile& debits) {
    EditDebitEntry(program, page, debits);
  };
  BrowsePages(program, setup);
}

void AccountPrompt(Program& program, int& account) {
  const State& s = program.state;
  Screen& screen = program.screen;
  ScreenKeeper keeper(screen);
  screen.Frame(11, 28, 13, 53, s.BoxAttr[box_attr::kForm]);
  screen.BlankRect(12, 29, 12, 52, s.BoxAttr[box_attr::kForm]);
  ShowFooter(program, " Enter Account Number to List ");
  ShowAccountsPickList(program);
  int chosen = 0;
  for (;;) {
    // The field starts blank on every try, so a refused number does not stay in it.
    std::string field = "  ";
    screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kLabelBack]);
    screen.PrintAt(12, 31, "List Account No. ");
    screen.Color(s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal]);
    screen.PrintAt(12, 49, field);
    const Key k = program.editor.Edit(field, 12, 49, s.BoxAttr[box_attr::kField],
                                      edit_mode::kDigits + edit_mode::kExitOnExtended);
    // Esc returns before account is assigned, so the caller's value is unchanged and no window
    // opens. An extended key also ends the edit, but its field is then judged like an entered one.
    if (!k.extended && k.code == key::kEsc) return;
    const int v = RoundToInt(NumericValue(field));
    // A blank field is the whole browser; a typed 0 is no account.
    const bool accepted = IsBlank(field) || (v >= 1 && v <= s.AccountCount) || v == kExpendable;
    if (accepted) {
      // Zero equals kBrowseSelector, so a blank field leads to the browser. With 12 accounts, 12
      // and kExpendable pass while 0 and 13 are refused.
      chosen = IsBlank(field) ? 0 : v;
      break;
    }
    ShowInvalidEntry(program);
  }
  // The prompt and pick list must be gone before ListWindow saves the screen, or they would come
  // back when the window closes.
  keeper.Restore();
  account = chosen;
  ListWindow(program, account, std::string(10, ' '));
}

}  // namespace pk
