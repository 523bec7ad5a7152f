// The memorized entries written from an entry form, with the notice that says so.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Writes $account.inf and shows the "Memorized!" notice for a second; the form's colours and
// cursor are as before afterwards.
void SaveMemos(Program& program);

}  // namespace pk
