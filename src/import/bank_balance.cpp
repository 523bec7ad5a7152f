#include "import/bank_balance.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "basic/text.h"
#include "budget/files/file_names.h"
#include "budget/files/file_parsers.h"
#include "budget/model/money_rules.h"

namespace pk::import {

namespace {

std::string Money(int64_t cents) {
  const int64_t magnitude = cents < 0 ? -cents : cents;
  char text[40];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
  return text;
}

int64_t Cents(float dollars) {
  return std::llround(static_cast<double>(dollars) * 100.0);
}

bool IncomeInUse(const State& s, int n) {
  return n >= 1 && n <= s.IncomeCount && !IsDeleted(s.Income(n).name) && !IsBlank(s.Income(n).name);
}

// The income F7 would suggest for a queued deposit.
std::optional<int> IncomeOf(const QueuedEntry& e, const State& s,
                            const std::vector<PayeeRule>& rules,
                            const std::vector<BookEntry>& typed) {
  if (const auto ruled = RuleNumber(rules, QueuedEntry::Kind::kCredit, e.payee,
                                    [&](int n) { return IncomeInUse(s, n); }))
    return ruled;
  const std::string from = TrimRight(FitField(ToUpper(e.payee), 25));
  for (auto it = typed.rbegin(); it != typed.rend(); ++it)
    if (it->kind == QueuedEntry::Kind::kCredit && it->payee == from && IncomeInUse(s, it->account))
      return it->account;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> BankBalanceLines(const Statement& statement, const State& state,
                                          const ImportQueue& queue,
                                          const std::vector<PayeeRule>& rules,
                                          const std::vector<BookEntry>& typed) {
  if (!statement.closing_balance) return {};
  int64_t envelopes = Cents(state.ExpendableBalance);
  for (int i = 1; i < kAccountSlots; ++i) envelopes += Cents(state.Account(i).balance);
  size_t waiting = 0, unknown = 0;
  int64_t unknown_cents = 0;
  for (const QueuedEntry& e : queue.entries) {
    if (e.state != QueuedEntry::State::kWaiting) continue;
    ++waiting;
    if (e.kind == QueuedEntry::Kind::kDebit) {
      envelopes -= e.cents;
      continue;
    }
    const std::optional<int> income = IncomeOf(e, state, rules, typed);
    if (!income) {
      ++unknown;
      unknown_cents += e.cents;
      continue;
    }
    // What the deposit brings beyond the income's budget, as posting moves it.
    envelopes += e.cents - Cents(BudgetedDeposit(state.Income(*income)));
  }
  const StatementBalance& bank = *statement.closing_balance;
  std::string on;
  if (bank.year != 0) {
    char date[32];
    std::snprintf(date, sizeof date, " on %04d-%02d-%02d", bank.year % 10000, bank.month % 100,
                  bank.day % 100);
    on = date;
  }
  std::vector<std::string> lines = {
      "the bank's balance" + on + ": " + Money(bank.cents),
      "the envelopes (accounts and Expendable) with the " + std::to_string(waiting) +
          " waiting entries posted: " + Money(envelopes),
  };
  const int64_t difference = bank.cents - envelopes;
  lines.push_back("difference: " + Money(difference) +
                  (difference > 0   ? " (the bank holds more)"
                   : difference < 0 ? " (the envelopes hold more)"
                                    : " (they agree)"));
  if (unknown)
    lines.push_back("not counted: " + std::to_string(unknown) + " waiting deposit" +
                    (unknown == 1 ? "" : "s") + " of " + Money(unknown_cents) +
                    " whose income is not known yet (it is chosen in the form)");
  return lines;
}

std::vector<std::string> BankBalanceLinesOf(const Statement& statement, const Files& files,
                                            const ImportQueue& queue,
                                            const std::vector<BookEntry>& typed) {
  if (!statement.closing_balance) return {};
  State state;
  ParseConfig(files.ReadAll(kConfigFile), state);
  ParseBalances(files.ReadAll(kBalancesFile), state);
  std::vector<PayeeRule> rules;
  std::string not_used;
  try {
    rules = ReadPayeeRules(files);
  } catch (const PayeeRulesDamaged& e) {
    not_used = "(" + std::string(kPayeeRulesFile) + " line " + std::to_string(e.line) + ": " +
               e.what() + "; its rules are not used)";
  }
  std::vector<std::string> lines = BankBalanceLines(statement, state, queue, rules, typed);
  if (!not_used.empty()) lines.push_back(not_used);
  return lines;
}

}  // namespace pk::import
