// The page-by-page browser of a month index, shared by the transaction browser (debits) and
// the credits listing: 15 entries a page, month jumps, Home, End, PgUp, PgDn and F5 to hand
// the page to an edit screen.
#pragma once

#include <functional>
#include <string_view>

#include "budget/lists/list_line.h"
#include "budget/ui/program.h"
#include "platform/files.h"

namespace pk {

struct BrowserSetup {
  bool credits = false;              // browse CreditIndex and credits.dat, else the debits
  std::string_view missing_message;  // shown when the .dat file does not exist
  std::string_view payee_heading;    // of the column header
  std::string_view footer;
  std::string_view title;             // while browsing
  std::string_view title_after_edit;  // set again after the edit screen returns
  bool redraw_after_move = false;     // footer and title redrawn after Home, End, PgUp, PgDn
  // The edit screen, called on F5 when the index has entries; it writes through the open file
  // and may close and reopen it.
  std::function<void(ListPage&, RecordFile&)> edit;
};

// Runs inside the list window until Esc. Only the key code is examined, so "?" acts as F5,
// "G", "I", "O", "Q" as Home, PgUp, End, PgDn, and F7 to F9 as "A" to "C".
void BrowsePages(Program& program, const BrowserSetup& setup);

// The top entry after a month key ("1".."9", "A".."C", "a".."c"): the first entry whose date
// key is at least month x 100, else count - 14. Returns false for any other key.
bool MonthJump(const IndexEntry* first_entry, int count, int code, int& top);

}  // namespace pk
