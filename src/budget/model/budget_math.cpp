#include "budget/model/budget_math.h"

#include "basic/numbers.h"
#include "budget/model/money_rules.h"

namespace pk {

void ComputeMonthlyIncome(State& state) {
  float total = 0;
  for (int i = 1; i <= kIncomeSlots; ++i) {
    state.Income(i).monthly = ToSingle(MonthlyEquivalent(state.Income(i)));
    total = ToSingle(static_cast<double>(total) + state.Income(i).monthly);
  }
  state.MonthlyIncome = RoundToCents(total);  // once, at the end
}

void ComputeExpendableAmount(State& state) {
  state.ExpendableAmount = 0;
  float running = 0;
  for (int j = 1; j < kAccountSlots; ++j)
    running = RoundToCents(running + IncomeSetAside(state.Account(j)));
  state.ExpendableAmount = RoundToCents(static_cast<double>(state.MonthlyIncome) - running);
}

}  // namespace pk
