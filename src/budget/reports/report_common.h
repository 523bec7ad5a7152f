// Shared by the reports and the list screens: the printer-readiness check and the accounts
// pick list.
#pragma once

#include "budget/shell/program.h"

namespace pk {

// Sets page to 999 when printing must stop (printer not ready, or Esc), otherwise leaves it.
void CheckPrinterReady(Program& program, int& page);
// Draws the accounts pick list and returns at once (no keys read). The caller saves the
// whole screen before and restores it after.
void ShowAccountsPickList(Program& program);

}  // namespace pk
