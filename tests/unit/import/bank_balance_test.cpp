// The bank's closing balance beside the envelopes once the waiting entries were posted.
#include "import/bank_balance.h"

#include <gtest/gtest.h>

namespace pk::import {
namespace {

using K = QueuedEntry::Kind;
using S = QueuedEntry::State;

TEST(BankBalance, TheEnvelopesAfterTheWaitingEntriesAndTheDifference) {
  State state;
  state.AccountCount = 2;
  state.Account(1) = {"Rent      ", "EF", 100, 250.25f, 0, {}};
  state.Account(2) = {"Car       ", "EV", 50, 107.25f, 0, {}};
  state.ExpendableBalance = 42.5f;  // 400.00 in all
  state.IncomeCount = 2;
  state.Income(1) = {"Salary    ", "IM", 1000, 0, {}};
  state.Income(2) = {"Gifts     ", "IX", 0, 0, {}};
  const auto entry = [](S st, K kind, int64_t cents, std::string payee) {
    return QueuedEntry{st, kind, "IX", 2026, 6, 10, "", cents, std::move(payee), ""};
  };
  const ImportQueue queue{{
      entry(S::kWaiting, K::kDebit, 3000, "SHELL"),
      entry(S::kPosted, K::kDebit, 99999, "POSTED ALREADY"),
      entry(S::kWaiting, K::kCredit, 105000, "ACME CORP PAYROLL"),  // a rule: Salary, +50.00
      entry(S::kWaiting, K::kCredit, 10000, "Grandma"),   // the last deposit's Gifts: +100.00
      entry(S::kWaiting, K::kCredit, 2000, "REFUND 12"),  // no income known
  }};
  const std::vector<PayeeRule> rules = {{K::kCredit, 1, "ACME*PAYROLL", 1}};
  BookEntry earlier;
  earlier.kind = K::kCredit;
  earlier.payee = "GRANDMA";
  earlier.account = 2;
  Statement statement;
  EXPECT_TRUE(BankBalanceLines(statement, state, queue, rules, {earlier}).empty());
  statement.closing_balance = StatementBalance{50000, 2026, 6, 15};
  EXPECT_EQ(BankBalanceLines(statement, state, queue, rules, {earlier}),
            (std::vector<std::string>{
                "the bank's balance on 2026-06-15: 500.00",
                "the envelopes (accounts and Expendable) with the 4 waiting entries posted: 520.00",
                "difference: -20.00 (the envelopes hold more)",
                "not counted: 1 waiting deposit of 20.00 whose income is not known yet (it is "
                "chosen in the form)",
            }));
  statement.closing_balance = StatementBalance{52000, 0, 0, 0};
  EXPECT_EQ(BankBalanceLines(statement, state, queue, rules, {earlier})[2],
            "difference: 0.00 (they agree)");
  EXPECT_EQ(BankBalanceLines(statement, state, queue, rules, {earlier})[0],
            "the bank's balance: 520.00");
}

}  // namespace
}  // namespace pk::import
