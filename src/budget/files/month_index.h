// debits.idx and credits.idx: the month indexes.
#pragma once

#include "budget/model/state.h"
#include "platform/files.h"

namespace pk {

// An error while an index is read is a DataFileError.
void LoadDebitIndex(Files& files, State& state);
void LoadCreditIndex(Files& files, State& state);
void SaveDebitIndex(Files& files, const State& state);
void SaveCreditIndex(Files& files, const State& state);
void SortDebitIndex(State& state);
void SortCreditIndex(State& state);
// The gap sort of the month indexes on entries 1..count, by date key only; first_entry points
// at entry 1 (for example &state.DebitIndex[1]).
void SortIndexEntries(IndexEntry* first_entry, int count);

}  // namespace pk
