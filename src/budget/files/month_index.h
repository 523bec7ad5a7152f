// debits.idx and credits.idx: the month indexes.
#pragma once

#include "budget/shell/program.h"

namespace pk {

void LoadDebitIndex(Program& program);   // DisplayMode is 5 meanwhile
void LoadCreditIndex(Program& program);  // DisplayMode is 5 meanwhile
void SaveDebitIndex(Program& program);
void SaveCreditIndex(Program& program);
void SortDebitIndex(State& state);
void SortCreditIndex(State& state);
// The gap sort of the month indexes on entries 1..count, by date key only; first_entry points
// at entry 1 (for example &state.DebitIndex[1]).
void SortIndexEntries(IndexEntry* first_entry, int count);

}  // namespace pk
