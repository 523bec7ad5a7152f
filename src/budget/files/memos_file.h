// $account.inf: the memorized entries.
#pragma once

#include "budget/shell/program.h"

namespace pk {

// Reads $account.inf; a missing file is written with SaveMemos (which shows its notice).
void LoadMemos(Program& program);
// Writes the 144 lines from memory, without any notice.
void WriteMemos(Program& program);
// Writes the file and shows the "Memorized!" notice for a second.
void SaveMemos(Program& program);

}  // namespace pk
