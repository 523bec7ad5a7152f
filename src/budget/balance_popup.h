// The "[ Account Balances ]" pop-up at the left of the debit, transfer and debit-edit forms.
#pragma once

#include "budget/program.h"

namespace pk {

// mode 1 redraws the title and lines inside an existing frame; other values also draw the
// frame and blank its inside.
void ShowBalancePopup(Program& program, int mode);
// Redraws the account lines from the account page and the Expendable line.
void RefreshBalanceLines(Program& program);

}  // namespace pk
