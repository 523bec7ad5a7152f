// The money rules of the accounts and incomes, each written once: what an account's budget
// comes to in a month, which balance an entry is charged to, what an income brings in a
// month and what a deposit is measured against. Amounts are single precision and the sums
// are worked in double, as the program always has; the callers round as they store.
#pragma once

#include "budget/model/state.h"

namespace pk {

// What an account's budget comes to in a month: a weekly budget times 52 weeks over 12
// months, any other as it is set. A month begin adds it to the balance of every account
// 1..39, and the monthly report budgets it for every account but an Expendable sub-account
// (whose budget the editor keeps at 0).
double MonthlyBudget(const AccountRow& account);

// What the Expendable amount sets aside from the monthly income for an account: the monthly
// budget of the monthly fixed, monthly variable and weekly types, nothing for an Expendable
// sub-account. Letters that name no type also set nothing aside here, though a month begin
// and the monthly report take their budget as it is set (only a hand-edited file holds
// them; what each screen shows of such a file is kept).
double IncomeSetAside(const AccountRow& account);

// An Expendable sub-account: one of the accounts 1..39 of the "EX" type.
bool IsExpendableSubAccount(const State& state, int account);
// The account whose balance an entry to `account` (1..40) moves: the Expendable account for
// account 40 and for the Expendable sub-accounts, else the account itself.
int ChargedAccount(const State& state, int account);

// What one income brings in a month, for one payment of its amount: weekly times 52 over 12,
// every two weeks times 26 over 12, twice a month times 2, monthly as it is, yearly over 12;
// nothing for an unscheduled income or letters that name no type.
double MonthlyEquivalent(const IncomeRow& income);

// The budgeted amount a deposit to an income is measured against: its amount per payment,
// or 0 for an unscheduled income, whose whole deposit is surplus.
float BudgetedDeposit(const IncomeRow& income);

}  // namespace pk
