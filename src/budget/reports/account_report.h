// The individual account report: every debit charged to one account in the month index,
// with the account's total.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Asks for the account (beside the accounts pick list) and prints its report; returns to the
// Reports menu. True when the footer now says which file the report was added to.
bool AccountReport(Program& program);

}  // namespace pk
