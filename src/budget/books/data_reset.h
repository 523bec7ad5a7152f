// The tables and data files of a new folder, and the balance reset.
#pragma once

#include "budget/model/state.h"
#include "platform/files.h"

namespace pk {

// The tables of a new folder, in memory: "Misc." and "Income" alone, no budgets, no balances,
// no month begun, empty indexes and no memorized entries; the display mode follows the
// display type the devices report.
void SetDefaultTables(State& state, int display_type);
// The default tables, $config.dat, and every data file deleted and written anew. The caller
// makes it one file action.
void ResetDataFiles(Files& files, State& state, int display_type);
// Every balance and the Expendable balance become 0 and are saved; the begun month stays.
void ResetBalances(Files& files, State& state);

}  // namespace pk
