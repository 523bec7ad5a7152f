// The monthly income and the Expendable amount.
#pragma once

#include "budget/model/state.h"

namespace pk {

// IncomeMonthly(1..9) and MonthlyIncome from the nine incomes.
void ComputeMonthlyIncome(State& state);
// ExpendableAmount from the account types and budgets and MonthlyIncome.
void ComputeExpendableAmount(State& state);

}  // namespace pk
