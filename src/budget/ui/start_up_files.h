// What the start-up makes of data files that are missing or old: the first run, the balances
// of a folder without them, and the pending entries a crash left unindexed.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Reads $config.dat. A folder without one is a first run (FirstRun), unless it holds the
// configuration or balances of version 1.x or 2.x (config.dat, accounts.bal); those, and a
// $config.dat of the previous version, end the program with "Data for previous version
// found!", every file left as it was.
void LoadConfig(Program& program);
// Reads $account.inf; a missing one is written with no entries memorized, and the
// "Memorized!" notice is shown as the program always has.
void LoadMemos(Program& program);
// Reads $account.bal; a missing one is written with zero balances.
void LoadBalances(Program& program);
// The first run of a folder without $config.dat: the default tables, $config.dat, and each
// other data file that is missing. Files already there are kept as they are: a folder that
// lost only its configuration keeps its records, indexes, memorized entries and balances,
// which the start-up then loads.
void FirstRun(Program& program);
// After both indexes are loaded: the entries noted in pursekep.pnd whose records are in their
// record file and not yet in the index are added, and the index is sorted and written as
// leaving the form would have done. A note that cannot be read is dropped.
void ApplyPendingEntries(Program& program);

}  // namespace pk
