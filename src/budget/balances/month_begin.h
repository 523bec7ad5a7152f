// Beginning a month: the checks and the confirmation, the apportioning of the month's funds,
// and the begin marker and previous-month balance notations written into debits.dat when the
// balances screen is saved. The un-begin of a month undoes all of it with the same helpers.
#pragma once

#include <string>

#include "budget/entry/posting.h"
#include "budget/shell/program.h"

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

// What a month adds to account 1..39: its budget, for a weekly account budget * 52 / 12.
double MonthlyFunds(const State& state, int account);
// Adds (direction 1) or takes back (direction -1) a month's funds: MonthlyFunds to every
// account 1..39 and ExpendableAmount to ExpendableBalance, summed in double precision and
// stored in single precision, not rounded to cents.
void ApportionMonthFunds(State& state, int direction);

// "Begin New Month" for the month of WorkingDate: refuses after December, a month begun already
// and a month that has debits; takes CarriedBalance and asks; on a yes apportions the funds in
// memory and sets pending_month to the month. Otherwise the balances stay as they are.
void BeginNewMonth(Program& program, int& pending_month);

// Posts the begin marker of `month` and one notation per slot whose CarriedBalance is not 0.
// The caller sorts and saves the debit index afterwards. False when the marker could not be
// posted (debits.dat missing, the index full; the user has been told): the month is not begun.
bool WritePreviousMonthNotations(Program& program, int month);

}  // namespace pk
