// The monthly budget report: one month of debit entries, account by account, with each
// account's debits, budget and balance, the Expendable account and the totals.
#pragma once

#include "budget/shell/program.h"

namespace pk {

// Asks for the month and prints its report; returns to the Reports menu.
void MonthlyBudgetReport(Program& program);

}  // namespace pk
