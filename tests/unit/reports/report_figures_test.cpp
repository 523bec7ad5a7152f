// The monthly report's and the account report's figures, worked out before anything prints.
#include "budget/model/report_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

struct Line {
  int key;  // the index entry's account key
  const char* id;
  float amount;
};

// A month of five accounts: fixed, weekly, an Expendable sub-account, a deleted one, and a
// fixed one with a carried balance and a transfer in; ExpendableAmount 300.
State Household() {
  State s;
  s.AccountCount = 5;
  const char* names[] = {"", "Rent      ", "Groceries ", "Fun       ", "<Deleted> ", "Car       "};
  const char* types[] = {"", "EF", "EW", "EX", "EF", "EF"};
  const float budgets[] = {0, 800, 100, 50, 40, 120};
  for (int a = 1; a <= 5; ++a) {
    s.Account(a).name = names[a];
    s.Account(a).type = types[a];
    s.Account(a).budget = budgets[a];
  }
  s.ExpendableAmount = 300;
  s.MonthlyIncome = 1500;
  return s;
}

// Puts the lines into DebitIndex 1..n (all in one month) and gives their records.
std::vector<EntryAmount> Month(State& s, const std::vector<Line>& lines) {
  std::vector<EntryAmount> records;
  for (size_t i = 0; i < lines.size(); ++i) {
    s.DebitIndex[i + 1] = {301, static_cast<int16_t>(lines[i].key), static_cast<int16_t>(i + 1)};
    records.push_back({lines[i].id, lines[i].amount});
  }
  s.DebitIndex.count = static_cast<int16_t>(lines.size());
  return records;
}

const AccountMonth* Find(const MonthlyFigures& f, int account) {
  for (const AccountMonth& a : f.accounts)
    if (a.account == account) return &a;
  return nullptr;
}

TEST(MonthlyFigures, EachAccountsDebitsAdditionsBudgetAndBalance) {
  State s = Household();
  const std::vector<EntryAmount> records =
      Month(s, {
                   {5 * 100, "++++", 25.5f},  // carried into Car (a notation of slot 5)
                   {1, "1001", 800},          // rent
                   {2, "....", 61.25f},       // groceries
                   {2, "....", 12.5f},
                   {3, "....", 20},             // Fun, an Expendable sub-account
                   {4, "....", 9},              // the deleted account: in no block
                   {40 + 5 * 100, "****", 70},  // transfer from Expendable to Car
                   {40, "....", 15},            // Expendable's own debit
                   {kSurplusKey, "****", 200},  // an income surplus added to Expendable
               });
  const MonthlyFigures f = ComputeMonthlyFigures(s, 1, s.DebitIndex.count, records);

  struct Expect {
    int account;
    float debits, additions, budgeted, balance;
    bool shown;
    size_t lines;
  };
  const Expect cases[] = {
      {1, 800, 0, 800, 0, true, 1},
      {2, 73.75f, 0, static_cast<float>(100.0 * 52 / 12),
       static_cast<float>(100.0 * 52 / 12 - 73.75), true, 2},
      {3, 20, 0, 0, 0, true, 1},
      {5, 0, 95.5f, 120, 215.5f, true, 2},
      // Expendable: its debit, the transfer out and the sub-account's spending; the surplus
      // is an addition to it.
      {40, 15 + 70 + 20, 200, 300, 300 - 105 + 200, true, 3},
  };
  for (const Expect& c : cases) {
    SCOPED_TRACE(c.account);
    const AccountMonth* a = Find(f, c.account);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->debits, c.debits);
    EXPECT_FLOAT_EQ(a->additions, c.additions);
    EXPECT_FLOAT_EQ(a->budgeted, c.budgeted);
    EXPECT_FLOAT_EQ(a->balance, c.balance);
    EXPECT_EQ(a->total_shown, c.shown);
    EXPECT_EQ(a->lines.size(), c.lines);
  }
  EXPECT_EQ(Find(f, 4), nullptr);  // deleted
  EXPECT_EQ(f.accounts.back().account, kExpendable);
  EXPECT_FLOAT_EQ(f.sub_accounts_total, 20);
  EXPECT_FLOAT_EQ(f.total_debits, 800 + 73.75f + 0 + 105);
  EXPECT_FLOAT_EQ(f.total_balance, Find(f, 2)->balance + 215.5f + 395);
}

TEST(MonthlyFigures, ASubAccountWithoutDebitsHasNoBlockAndAddsNothing) {
  State s = Household();
  const std::vector<EntryAmount> records = Month(s, {{3 * 100, "++++", 5}, {1, "....", 10}});
  const MonthlyFigures f = ComputeMonthlyFigures(s, 1, s.DebitIndex.count, records);
  const AccountMonth* fun = Find(f, 3);
  ASSERT_NE(fun, nullptr);
  EXPECT_FALSE(fun->total_shown);
  EXPECT_EQ(fun->lines.size(), 1u);  // its carried balance still prints as a line
  EXPECT_FLOAT_EQ(f.sub_accounts_total, 0);
  EXPECT_FLOAT_EQ(Find(f, kExpendable)->debits, 0);
}

TEST(AccountReportFigures, TransfersOutOfTheAccountAreLeftOut) {
  State s = Household();
  const std::vector<EntryAmount> all =
      Month(s, {{1, "1001", 800}, {2, "....", 5}, {1 + 500, "****", 40}, {1, "1002", 12.5f}});
  const std::vector<int> charged = EntriesChargedTo(s, 1);
  EXPECT_EQ(charged, (std::vector<int>{1, 3, 4}));
  std::vector<EntryAmount> records;
  for (int i : charged) records.push_back(all[static_cast<size_t>(i - 1)]);
  const AccountReportFigures f = ComputeAccountReportFigures(charged, records);
  EXPECT_EQ(f.entries, (std::vector<int>{1, 4}));
  EXPECT_FLOAT_EQ(f.total, 812.5f);
}

}  // namespace
}  // namespace pk
