// $account.bal: the balances and the begun month.
#pragma once

#include "budget/model/state.h"
#include "platform/files.h"

namespace pk {

// Reads $account.bal; an error on the way is a DataFileError. False, with nothing changed,
// when the file is missing.
bool ReadBalances(Files& files, State& state);
// Cleans and rounds every balance (in memory too) and rewrites the file.
void SaveBalances(Files& files, State& state);

}  // namespace pk
