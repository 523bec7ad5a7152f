// Taking back the beginning of a month in the books.
#pragma once

#include "budget/model/state.h"
#include "platform/files.h"

namespace pk {

// What became of an un-begin: done, or refused with nothing changed, and why.
enum class Unbegin {
  kDone,
  kCreditsOrTransfers,  // the month has credits or transfers
  kLaterMonthBegun,     // a later month has entries
  kNotBegun,            // the month has no begin marker
};

// Drops the month's begin marker and previous-month notations from the debit index (their
// records stay in debits.dat), steps CurrentMonth back and takes the month's funds out of the
// balances; the index, the configuration and the balances are saved as one file action.
Unbegin UnbeginMonth(Files& files, State& state, int month);

}  // namespace pk
