// "Get Files From Drive A:" and "End of Year": the seven working files between the current
// folder and drive A:.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Copies the backup on drive A: back and continues on it through a program restart. The seven
// copies are one all-or-nothing action: a backup that lacks a file ("One or more files
// missing.") changes nothing, and the program goes on with files and memory that still agree.
// result is 1 once drive A: was found ready, else 0.
void RestoreFromA(Program& program, int& result);

// Copies the year's files to drive A:, then empties the transaction files and their indexes
// and starts the year anew (CurrentMonth 0, WorkingDate "01/01"); configuration, balances and
// memorized entries carry over. When a copy fails nothing in the current folder changes, the
// files on drive A: are put back as they were (so drive A: never holds a mixed set that a
// restore would take for a backup), and "Copy failed! Year not ended." is shown.
void EndOfYear(Program& program);

}  // namespace pk
