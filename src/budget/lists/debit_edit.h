// Correcting or removing one debit of the transaction browser's page.
#pragma once

#include "budget/lists/list_line.h"
#include "budget/ui/program.h"
#include "platform/files.h"

namespace pk {

// The user picks a line of the page, then edits the entry (Enter) or removes it after a
// double confirmation (Del). An edit rewrites the record in place, gives the old amount back
// to the old account and charges the new amount to the new one; a removal marks the record
// removed and drops its index entry. Program-made entries and entries of a closed month are
// protected; Ctrl+F11 while choosing lifts the protection and stops every balance correction.
// Writes through `debits`, which the browser keeps open. page.last_entry receives the number
// of the entry changed.
void EditDebitEntry(Program& program, ListPage& page, RecordFile& debits);

}  // namespace pk
