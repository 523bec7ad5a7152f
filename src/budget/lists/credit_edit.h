// Correcting or removing one deposit of the credits listing's page.
#pragma once

#include "budget/lists/list_line.h"
#include "budget/ui/program.h"
#include "platform/files.h"

namespace pk {

// The user picks a line of the page, then edits the deposit (Enter) or removes it after a
// double confirmation (Del). The old deposit's effect on the Expendable balance is undone and
// the new one applied; a net change is recorded as a "Credit Correction" notation in
// debits.dat. Entries made by the program and deposits of a closed month are protected; there
// is no override. Writes through `credits`, which is open again when this returns.
// page.last_entry receives the number of the entry changed.
void EditCreditEntry(Program& program, ListPage& page, RecordFile& credits);

}  // namespace pk
