// The configuration-and-data reset and the balance reset.
#pragma once

#include "budget/shell/program.h"

namespace pk {

// The tables of a new folder, in memory: "Misc." and "Income" alone, no budgets, no balances,
// no month begun, empty indexes and no memorized entries; the display mode as probed.
void SetDefaultTables(Program& program);
// Asks twice; after two yeses the defaults replace the tables and every data file is
// deleted and written anew, all as one action. True when the reset was carried out.
bool ResetConfigData(Program& program);
// Every balance and the Expendable balance become 0 and are saved; the begun month stays.
void ResetBalances(Program& program);

}  // namespace pk
