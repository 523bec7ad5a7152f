// The configuration-and-data reset and the balance reset.
#pragma once

#include "budget/shell/program.h"

namespace pk {

// mode 2: the first-run form (no questions, nothing deleted). Any other value: the interactive
// form, which asks first; on return mode is 1 when the reset was carried out, else 0.
void ResetConfigData(Program& program, int& mode);
// mode 2: no question; every balance and the Expendable balance become 0 and are saved.
void ResetBalances(Program& program, int& mode);

}  // namespace pk
