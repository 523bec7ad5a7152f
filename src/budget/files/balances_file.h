// $account.bal: the balances and the begun month.
#pragma once

#include "budget/shell/program.h"

namespace pk {

// Reads $account.bal (DisplayMode is 5 meanwhile); a missing file is created with zero balances.
void LoadBalances(Program& program);
// Cleans and rounds every balance (in memory too) and rewrites the file.
void SaveBalances(Program& program);

}  // namespace pk
