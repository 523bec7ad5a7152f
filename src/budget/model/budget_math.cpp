#include "budget/model/budget_math.h"

#include "basic/numbers.h"

namespace pk {

namespace {

// The monthly equivalent of one payment of an income of the given type. A stored "IY" (which
// the editor does not offer) is a yearly income.
double MonthlyEquivalent(const std::string& type, float amount) {
  const double a = amount;
  if (type == "IW") return a * 52 / 12;
  if (type == "IB") return a * 26 / 12;
  if (type == "IS") return a * 2;
  if (type == "IM") return a;
  if (type == "IY") return a / 12;
  return 0;  // "IX" and anything else
}

// What an account's budget takes from the month.
double MonthlyBudget(const std::string& type, float budget) {
  const double b = budget;
  if (type == "EF" || type == "EV") return b;
  if (type == "EW") return b * 52 / 12;
  return 0;  // "EX" and anything else
}

}  // namespace

void ComputeMonthlyIncome(State& state) {
  float total = 0;
  for (int i = 1; i <= kIncomeSlots; ++i) {
    state.Income(i).monthly =
        ToSingle(MonthlyEquivalent(state.Income(i).type, state.Income(i).amount));
    total = ToSingle(static_cast<double>(total) + state.Income(i).monthly);
  }
  state.MonthlyIncome = RoundToCents(total);  // once, at the end
}

void ComputeExpendableAmount(State& state) {
  state.ExpendableAmount = 0;
  float running = 0;
  for (int j = 1; j < kAccountSlots; ++j)
    running = RoundToCents(running + MonthlyBudget(state.Account(j).type, state.Account(j).budget));
  state.ExpendableAmount = RoundToCents(static_cast<double>(state.MonthlyIncome) - running);
}

}  // namespace pk
