// The "[ Account Balances ]" pop-up at the left of the debit, transfer and debit-edit forms.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// mode 1 redraws the title and lines inside an existing frame; other values also draw the
// frame and blank its inside.
void ShowBalancePopup(Program& program, int mode);
// Redraws the account lines from the account page and the Expendable line.
void RefreshBalanceLines(Program& program);
// F2: the account page goes from 1 to AccountCount - 19 when there are more than 20 accounts,
// otherwise back to 1; the account lines are redrawn.
void ToggleAccountPage(Program& program);

}  // namespace pk
