// The balances pop-up as the balances screen and the transfer form use it: its geometry, the
// F2 page switch, and typing new balances straight into its lines.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Rows of the pop-up: `lines` account lines below the top frame row `top`, then the separator
// (top + lines + 1) and the Expendable line (top + lines + 2).
struct PopupGeometry {
  int top = 1;
  int lines = 0;
};
PopupGeometry BalancePopupGeometry(const State& state);

// "Edit Account Balances": each line of the shown page, and the Expendable line, is edited in
// turn; Enter or Esc ends. Balances are stored unrounded; "EX" accounts always get 0.
void EditBalances(Program& program);

}  // namespace pk
