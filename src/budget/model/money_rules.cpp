#include "budget/model/money_rules.h"

namespace pk {

double MonthlyBudget(const AccountRow& account) {
  const double budget = account.budget;
  return account.Type() == AccountType::kWeekly ? budget * 52 / 12 : budget;
}

double IncomeSetAside(const AccountRow& account) {
  switch (account.Type()) {
    case AccountType::kMonthlyFixed:
    case AccountType::kMonthlyVariable:
    case AccountType::kWeekly:
      return MonthlyBudget(account);
    case AccountType::kExpendableSub:
    case AccountType::kUnknown:
      break;
  }
  return 0;
}

bool IsExpendableSubAccount(const State& state, int account) {
  return account >= 1 && account < kExpendable &&
         state.Account(account).Type() == AccountType::kExpendableSub;
}

int ChargedAccount(const State& state, int account) {
  return account == kExpendable || IsExpendableSubAccount(state, account) ? kExpendable : account;
}

double MonthlyEquivalent(const IncomeRow& income) {
  const double amount = income.amount;
  switch (income.Type()) {
    case IncomeType::kWeekly:
      return amount * 52 / 12;
    case IncomeType::kEveryTwoWeeks:
      return amount * 26 / 12;
    case IncomeType::kTwiceAMonth:
      return amount * 2;
    case IncomeType::kMonthly:
      return amount;
    case IncomeType::kYearly:
      return amount / 12;
    case IncomeType::kUnscheduled:
    case IncomeType::kUnknown:
      break;
  }
  return 0;
}

float BudgetedDeposit(const IncomeRow& income) {
  return income.Type() == IncomeType::kUnscheduled ? 0.0f : income.amount;
}

}  // namespace pk
