// $account.inf: the memorized entries.
#pragma once

#include "budget/shell/program.h"

namespace pk {

// Reads $account.inf into the memorized entries. False, with nothing changed, when the file
// is missing.
bool ReadMemos(Program& program);
// Writes the 144 lines from memory.
void WriteMemos(Program& program);

}  // namespace pk
