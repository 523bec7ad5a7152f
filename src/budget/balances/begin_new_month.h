// "Begin New Month" on the balances screen: the checks and the confirmation, and the month's
// marker and notations written when the screen is saved.
#pragma once

#include "budget/books/month_begin.h"
#include "budget/ui/program.h"

namespace pk {

// "Begin New Month" for the month of WorkingDate: refuses after December, a month begun already
// and a month that has debits; takes CarriedBalance and asks; on a yes apportions the funds in
// memory and sets pending_month to the month. Otherwise the balances stay as they are.
void BeginNewMonth(Program& program, int& pending_month);

// Writes the month's marker and notations (see the books' WritePreviousMonthNotations); a
// refused post is shown in a message box. False when the month could not be begun.
bool WritePreviousMonthNotations(Program& program, int month);

}  // namespace pk
