// "Accounts Configuration": the 39 budget accounts, twenty at a time, with their names, types
// and budgets, the Expendable amount beneath them, and an edit menu that saves or cancels
// every change as a whole.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Edits the account table in memory; "Save Changes & Exit" recounts AccountCount and writes
// $config.dat, "Cancel All Changes & Exit" (and Esc) puts the table and ExpendableAmount
// back. A change that would make ExpendableAmount negative is refused.
void EditAccounts(Program& program);

// The twenty account lines from the account page (1 or 20) on rows 2 to 21.
void ShowAccountPage(Program& program);

}  // namespace pk
