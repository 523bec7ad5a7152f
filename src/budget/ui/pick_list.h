// Shared by the reports and the list screens: the accounts pick list.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Draws the accounts pick list and returns at once (no keys read). The caller saves the
// whole screen before and restores it after.
void ShowAccountsPickList(Program& program);

}  // namespace pk
