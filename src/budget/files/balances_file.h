// $account.bal: the balances and the begun month.
#pragma once

#include "budget/shell/program.h"

namespace pk {

// Reads $account.bal (DisplayMode is 5 meanwhile). False, with nothing changed, when the file
// is missing.
bool ReadBalances(Program& program);
// Cleans and rounds every balance (in memory too) and rewrites the file.
void SaveBalances(Program& program);

}  // namespace pk
