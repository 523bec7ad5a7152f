// The monthly budget report: one month of debit entries, account by account, with each
// account's debits, budget and balance, the Expendable account and the totals.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Asks for the month and prints its report; returns to the Reports menu. True when the
// footer now says which file the report was added to.
bool MonthlyBudgetReport(Program& program);

}  // namespace pk
