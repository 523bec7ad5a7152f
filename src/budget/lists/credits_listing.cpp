// "Incomes Listing": every deposit and credit, page by page; F5 edits or removes one.
#include "budget/lists/credits_listing.h"

#include "budget/lists/credit_edit.h"
#include "budget/lists/page_browser.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

void CreditsListing(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  ShowTitle(program, " List Deposits and Credits ");
  {
    // The inner block ends the keeper's life, which brings the covered screen back, before the
    // last ShowTitle call draws over it.
    ScreenKeeper keeper(screen);
    screen.Frame(4, 1, 21, 80, s.BoxAttr[box_attr::kWindow]);
    screen.BlankRect(5, 2, 20, 79, s.BoxAttr[box_attr::kWindow]);
    BrowserSetup setup;
    setup.credits = true;
    setup.missing_message = "CREDITS.DAT file does not exist!";
    setup.payee_heading = kFromHeading;
    setup.footer = " <Page Up>    <Page Down>    <F5> = Edit    <ESC> = Exit ";
    setup.title = " List Incomes ";
    setup.title_after_edit = " List Deposits and Credits ";
    setup.redraw_after_move = false;
    // The lambda holds `program` by reference. That works because `setup` is local and BrowsePages
    // runs inside this block, so the reference outlives both. The credits file comes from the
    // browser at each call.
    setup.edit = [&program](ListPage& page, RecordFile& credits) {
      EditCreditEntry(program, page, credits);
    };
    BrowsePages(program, setup);
  }
  ShowTitle(program);
}

}  // namespace pk
