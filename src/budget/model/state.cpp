#include "budget/model/state.h"

namespace pk {

int CheckedAccountNumber(int account) {
  if (account < 1 || account > kAccountSlots)
    throw BasicError(err::kSubscriptOutOfRange, "account number " + std::to_string(account));
  return account;
}

int CheckedIncomeNumber(int income) {
  if (income < 1 || income > kIncomeSlots)
    throw BasicError(err::kSubscriptOutOfRange, "income number " + std::to_string(income));
  return income;
}

BalanceColumn BalancesOf(const State& state) {
  BalanceColumn balances{};
  for (size_t a = 0; a < balances.size(); ++a) balances[a] = state.Accounts()[a].balance;
  return balances;
}

void SetBalances(State& state, const BalanceColumn& balances) {
  for (size_t a = 0; a < balances.size(); ++a) state.Accounts()[a].balance = balances[a];
}

}  // namespace pk
