#include "budget/books/month_unbegin.h"

#include "budget/books/month_begin.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/month_index.h"

namespace pk {

namespace {

constexpr int16_t kMarkedKey = 1232;  // no real date has it: sorted to the end and dropped

// Transfers (sending + 100 x receiving) and income surpluses (4099) have keys above 40 that
// are not multiples of 100; debits and income shortfalls (40) do not block.
bool IsCreditOrTransferKey(int account_key) {
  return account_key > 40 && account_key % 100 != 0;
}

}  // namespace

Unbegin UnbeginMonth(Files& files, State& s, int month) {
  // The index is sorted by date key: the month's entries and any later ones are at its end.
  const int first_key = month * 100;
  for (int i = s.DebitIndex.count; i >= 1 && s.DebitIndex[i].date_key >= first_key; --i) {
    if (IsCreditOrTransferKey(s.DebitIndex[i].account_key)) return Unbegin::kCreditsOrTransfers;
  }
  for (int i = 1; i <= s.DebitIndex.count; ++i) {
    if (s.DebitIndex[i].date_key >= (month + 1) * 100) return Unbegin::kLaterMonthBegun;
  }

  int marked = 0;
  for (int i = s.DebitIndex.count; i >= 1 && s.DebitIndex[i].date_key >= first_key; --i) {
    if (IsMonthBeginKey(s.DebitIndex[i].account_key)) {
      s.DebitIndex[i].date_key = kMarkedKey;
      ++marked;
    }
  }
  if (marked == 0) return Unbegin::kNotBegun;

  // The index, the configuration and the balances change together or not at all.
  FileAction unbegin(files);
  SortDebitIndex(s);
  s.DebitIndex.count = static_cast<int16_t>(s.DebitIndex.count - marked);
  SaveDebitIndex(files, s);
  // A begun month with no CurrentMonth (files put together by hand) must not step below 0,
  // which the balances file cannot hold.
  if (s.CurrentMonth > 0) --s.CurrentMonth;
  SaveConfig(files, s);
  ApportionMonthFunds(s, -1);
  SaveBalances(files, s);
  return Unbegin::kDone;
}

}  // namespace pk
