// Beginning a month in the books: the apportioning of the month's funds, and the begin marker
// and previous-month balance notations written into debits.dat when the balances screen is
// saved. The un-begin of a month undoes all of it with the same helpers.
#pragma once

#include <string>

#include "budget/books/posting.h"
#include "budget/model/state.h"
#include "platform/files.h"

namespace pk {

// Account keys in DebitIndex: the begin marker has 0, the notation of slot s has s * 100, so
// every entry a month begin made has a key that is a multiple of 100 (transfers, debits and
// income notations never have one).
constexpr int kBeginMarkerKey = 0;
constexpr int NotationKey(int slot) {
  return slot * 100;
}
constexpr bool IsMonthBeginKey(int account_key) {
  return account_key % 100 == 0;
}

// A debit record as PostDebit takes it: the six field texts and the receiving-account text.
struct DebitPosting {
  DebitFields fields;
  std::string receiving;
};

// The date of the marker and the notations of a month: "MM/01".
std::string MonthBeginDate(int month);
// The begin marker of a month: receiving "  ", ID "-+-+", payee "<<<Begin March>>>".
DebitPosting BeginMarker(int month);
// The "<Previous Month Balance> " notation of slot 1..40 carrying `carried` (not 0) into month.
DebitPosting PreviousBalanceNotation(const State& state, int month, int slot, float carried);

// Adds (direction 1) or takes back (direction -1) a month's funds: MonthlyBudget to every
// account 1..39 and ExpendableAmount to ExpendableBalance, summed in double precision and
// stored in single precision, not rounded to cents.
void ApportionMonthFunds(State& state, int direction);

// Posts the begin marker of `month` and one notation per slot whose CarriedBalance is not 0.
// The caller sorts and saves the debit index afterwards. The month is begun once its marker is
// posted; `refusal` says why the marker, or the first notation that was not posted, was
// refused (kPosted when all were).
struct MonthBeginPosting {
  bool begun;
  Posting refusal;
};
MonthBeginPosting WritePreviousMonthNotations(Files& files, State& state, int month);

}  // namespace pk
