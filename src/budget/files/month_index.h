// debits.idx and credits.idx: the month indexes, one format and one set of operations for
// both kinds.
#pragma once

#include <span>

#include "budget/model/state.h"
#include "platform/files.h"

namespace pk {

// An error while an index is read is a DataFileError.
void LoadMonthIndex(Files& files, State& state, MonthIndexKind kind);
// Writes the index file and takes its entries off the note of pending entries.
void SaveMonthIndex(Files& files, const State& state, MonthIndexKind kind);
// Sorts entries 1..count by date key.
void SortMonthIndex(State& state, MonthIndexKind kind);

// The same under each index's own name.
inline void LoadDebitIndex(Files& files, State& state) {
  LoadMonthIndex(files, state, MonthIndexKind::kDebits);
}
inline void LoadCreditIndex(Files& files, State& state) {
  LoadMonthIndex(files, state, MonthIndexKind::kCredits);
}
inline void SaveDebitIndex(Files& files, const State& state) {
  SaveMonthIndex(files, state, MonthIndexKind::kDebits);
}
inline void SaveCreditIndex(Files& files, const State& state) {
  SaveMonthIndex(files, state, MonthIndexKind::kCredits);
}
inline void SortDebitIndex(State& state) {
  SortMonthIndex(state, MonthIndexKind::kDebits);
}
inline void SortCreditIndex(State& state) {
  SortMonthIndex(state, MonthIndexKind::kCredits);
}

// The gap sort of the month indexes, by date key only; entries with equal keys keep whatever
// order its exchanges leave them in.
void SortIndexEntries(std::span<IndexEntry> entries);

}  // namespace pk
