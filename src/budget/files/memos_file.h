// $account.inf: the memorized entries.
#pragma once

#include "budget/model/state.h"
#include "platform/files.h"

namespace pk {

// Reads $account.inf into the memorized entries. False, with nothing changed, when the file
// is missing.
bool ReadMemos(Files& files, State& state);
// Writes the 144 lines from memory.
void WriteMemos(Files& files, const State& state);

}  // namespace pk
