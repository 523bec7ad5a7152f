// The money rules of accounts and incomes, the type letters, and what a record means.
#include "budget/model/money_rules.h"

#include <gtest/gtest.h>

#include "budget/model/entry_kinds.h"

namespace pk {
namespace {

TEST(TypeLetters, KnownLettersRoundTripAndOthersAreUnknown) {
  for (AccountType t : {AccountType::kMonthlyFixed, AccountType::kMonthlyVariable,
                        AccountType::kWeekly, AccountType::kExpendableSub})
    EXPECT_EQ(AccountTypeOf(LettersOf(t)), t) << LettersOf(t);
  for (IncomeType t : {IncomeType::kWeekly, IncomeType::kEveryTwoWeeks, IncomeType::kTwiceAMonth,
                       IncomeType::kMonthly, IncomeType::kYearly, IncomeType::kUnscheduled})
    EXPECT_EQ(IncomeTypeOf(LettersOf(t)), t) << LettersOf(t);
  for (const char* letters : {"", "  ", "ex", "E", "EXX", "IX", "ZZ"})
    EXPECT_EQ(AccountTypeOf(letters), AccountType::kUnknown) << '"' << letters << '"';
  for (const char* letters : {"", "  ", "ix", "I", "EX", "IQ"})
    EXPECT_EQ(IncomeTypeOf(letters), IncomeType::kUnknown) << '"' << letters << '"';
  EXPECT_EQ(LettersOf(AccountType::kUnknown), "");
  EXPECT_EQ(LettersOf(IncomeType::kUnknown), "");
}

struct BudgetCase {
  const char* type;
  float budget;
  double monthly;    // what a month begin adds and the report budgets
  double set_aside;  // what the Expendable amount takes from the income for it
};

// The sums are in double from the single budget, as the program has always worked them.
const BudgetCase kBudgetCases[] = {
    {"EF", 450, 450, 450},
    {"EV", 33.33f, double{33.33f}, double{33.33f}},
    {"EW", 12, 52, 52},
    {"EW", 12.34f, double{12.34f} * 52 / 12, double{12.34f} * 52 / 12},
    {"EW", -3, -13, -13},
    // The editor keeps an Expendable sub-account's budget at 0; one a file holds is added at
    // month begin but is never set aside from the income.
    {"EX", 5, 5, 0},
    // Letters that name no type: a month begin and the report take the budget as it is,
    // the Expendable amount sets nothing aside (as each screen has always shown them).
    {"ZZ", 7, 7, 0},
    {"ew", 12, 12, 0},
};

TEST(MoneyRules, MonthlyBudgetAndWhatTheIncomeSetsAside) {
  for (const BudgetCase& c : kBudgetCases) {
    AccountRow row;
    row.type = c.type;
    row.budget = c.budget;
    EXPECT_EQ(MonthlyBudget(row), c.monthly) << c.type << " " << c.budget;
    EXPECT_EQ(IncomeSetAside(row), c.set_aside) << c.type << " " << c.budget;
  }
}

TEST(MoneyRules, TheAccountAnEntryIsChargedTo) {
  State s;
  s.Account(1).type = "EX";
  s.Account(2).type = "EV";
  s.Account(3).type = "ZZ";
  s.Account(39).type = "EX";
  s.Account(kExpendable).type = "EX";  // row 40's type is never read, nor stored
  const struct {
    int account, charged;
    bool sub_account;
  } kCases[] = {{1, kExpendable, true},
                {2, 2, false},
                {3, 3, false},
                {39, kExpendable, true},
                {kExpendable, kExpendable, false},
                {0, 0, false}};
  for (const auto& c : kCases) {
    EXPECT_EQ(ChargedAccount(s, c.account), c.charged) << c.account;
    EXPECT_EQ(IsExpendableSubAccount(s, c.account), c.sub_account) << c.account;
  }
}

struct IncomeCase {
  const char* type;
  float amount;
  double monthly;
  float budgeted;  // what a deposit is measured against
};

const IncomeCase kIncomeCases[] = {
    {"IW", 100, 100.0 * 52 / 12, 100},
    {"IB", 50, 50.0 * 26 / 12, 50},
    {"IS", 100, 200, 100},
    {"IM", 1520.37f, double{1520.37f}, 1520.37f},
    {"IY", 1200, 100, 1200},
    {"IX", 100, 0, 0},
    // Letters that name no type bring nothing in a month, yet a deposit is measured against
    // the amount, as posting has always done for any type but "IX".
    {"ZZ", 100, 0, 100},
    {"iw", 100, 0, 100},
};

TEST(MoneyRules, WhatAnIncomeBringsAndWhatItsDepositIsMeasuredAgainst) {
  for (const IncomeCase& c : kIncomeCases) {
    IncomeRow row;
    row.type = c.type;
    row.amount = c.amount;
    EXPECT_EQ(MonthlyEquivalent(row), c.monthly) << c.type;
    EXPECT_EQ(BudgetedDeposit(row), c.budgeted) << c.type;
  }
}

TEST(EntryKinds, WhatADebitsRecordMeans) {
  const struct {
    const char* id;
    int receiving;
    const char* item;
    EntryKind kind;
  } kCases[] = {
      {"-+-+", 0, "", EntryKind::kMonthBegun},
      {"++++", 3, "Rent Account", EntryKind::kCarried},
      {"----", 40, "Expendable Account", EntryKind::kCarried},
      {"****", 99, "From \"Salary\"", EntryKind::kSurplus},
      {"****", 0, "Debit", EntryKind::kShortfall},
      {"****", 99, "Credit Correction", EntryKind::kCorrection},
      {"****", 0, "Credit Correction", EntryKind::kCorrection},
      {"****", 12, "Credit Correction", EntryKind::kTransfer},
      {"****", 5, "Groceries", EntryKind::kTransfer},
      {"....", 0, "Groceries", EntryKind::kDebit},
      {"1042", 99, "Groceries", EntryKind::kDebit},
      {"*", 99, "", EntryKind::kSurplus},  // any ID No. that begins with "*" is a notation
      {"+", 3, "", EntryKind::kDebit},     // only the whole marks are carried balances
  };
  for (const auto& c : kCases)
    EXPECT_EQ(DebitRecordKind(c.id, c.receiving, c.item), c.kind)
        << c.id << " " << c.receiving << " " << c.item;
}

}  // namespace
}  // namespace pk
