// "Un-Begin New Month": takes back the beginning of the month of WorkingDate.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// After two questions: refuses when the month has credits or transfers, when a later month has
// entries, or when the month was not begun. Otherwise drops the month's begin marker and
// previous-month notations from the debit index (their records stay in debits.dat), steps
// CurrentMonth back and takes the month's funds out of the balances. True when the month was
// un-begun.
bool UnbeginMonth(Program& program);

}  // namespace pk
