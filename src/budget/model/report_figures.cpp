#include "budget/model/report_figures.h"

#include <algorithm>

#include "budget/model/entry_ids.h"
#include "budget/model/money_rules.h"

namespace pk {

namespace {

float Add(float sum, float amount) {
  return static_cast<float>(double{sum} + amount);
}

// The debits and additions of `account` among the entries first..last.
AccountMonth EntriesOf(const State& s, int account, int first, int last,
                       const std::vector<EntryAmount>& records) {
  AccountMonth month;
  month.account = account;
  for (int i = first; i <= last; ++i) {
    const int key = s.DebitIndex[i].account_key;
    const float amount = records[static_cast<size_t>(i - first)].amount;
    if (key % 100 == account) {
      month.lines.push_back({i, false});
      month.debits = Add(month.debits, amount);
    }
    if (key > 99 && key / 100 == account) {
      month.lines.push_back({i, true});
      month.additions = Add(month.additions, amount);
    }
  }
  return month;
}

}  // namespace

std::optional<std::pair<int, int>> MonthRange(const State& s, int month) {
  int first = 0, last = 0;
  for (int i = 1; i <= s.DebitIndex.count; ++i) {
    const int entry_month = s.DebitIndex[i].date_key / 100;
    if (entry_month > month) break;
    if (entry_month == month && first == 0) first = i;
    last = i;
  }
  if (first == 0) return std::nullopt;
  return std::make_pair(first, last);
}

MonthlyFigures ComputeMonthlyFigures(const State& s, int first, int last,
                                     const std::vector<EntryAmount>& records) {
  MonthlyFigures figures;
  const int count = std::min<int>(s.AccountCount, kExpendable - 1);
  for (int account = 1; account <= count; ++account) {
    if (IsDeleted(s.Account(account).name)) continue;
    AccountMonth month = EntriesOf(s, account, first, last, records);
    month.sub_account = IsExpendableSubAccount(s, account);
    month.total_shown = !month.sub_account || month.debits > 0;
    if (month.total_shown) {
      month.budgeted =
          month.sub_account ? 0.0f : static_cast<float>(MonthlyBudget(s.Account(account)));
      month.balance =
          month.sub_account
              ? 0.0f
              : static_cast<float>(double{month.budgeted} - month.debits + month.additions);
      if (month.sub_account)
        figures.sub_accounts_total = Add(figures.sub_accounts_total, month.debits);
      else
        figures.total_debits = Add(figures.total_debits, month.debits);
      figures.total_balance = Add(figures.total_balance, month.balance);
    }
    figures.accounts.push_back(std::move(month));
  }

  AccountMonth expendable = EntriesOf(s, kExpendable, first, last, records);
  if (figures.sub_accounts_total > 0)
    expendable.debits = Add(expendable.debits, figures.sub_accounts_total);
  expendable.total_shown = true;
  expendable.budgeted = s.ExpendableAmount;
  expendable.balance =
      static_cast<float>(double{s.ExpendableAmount} - expendable.debits + expendable.additions);
  figures.total_debits = Add(figures.total_debits, expendable.debits);
  figures.total_balance = Add(figures.total_balance, expendable.balance);
  figures.accounts.push_back(std::move(expendable));
  return figures;
}

std::vector<int> EntriesChargedTo(const State& s, int account) {
  std::vector<int> entries;
  for (int i = 1; i <= s.DebitIndex.count; ++i)
    if (s.DebitIndex[i].account_key % 100 == account) entries.push_back(i);
  return entries;
}

AccountReportFigures ComputeAccountReportFigures(const std::vector<int>& charged,
                                                 const std::vector<EntryAmount>& records) {
  AccountReportFigures figures;
  for (size_t i = 0; i < charged.size(); ++i) {
    if (records[i].id == entry_id::kNotation) continue;  // a transfer out of the account
    figures.entries.push_back(charged[i]);
    figures.total = Add(figures.total, records[i].amount);
  }
  return figures;
}

}  // namespace pk
