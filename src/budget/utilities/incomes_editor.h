// "Incomes Configuration": the nine incomes with their names, types and amounts, the monthly
// income beneath them, and an edit menu that saves or cancels every change as a whole.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Edits the income table in memory; "Save Changes & Exit" recounts IncomeCount and writes
// $config.dat and $account.bal, "Cancel All Changes & Exit" (and Esc) puts every income and
// MonthlyIncome back. A change that would make ExpendableAmount negative is refused.
void EditIncomes(Program& program);

}  // namespace pk
