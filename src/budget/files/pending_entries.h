// pursekep.pnd: the month-index entries that posts added since their index file was last
// written. The entry forms write the index only when they are left, so without this note a
// crash or a power cut in the middle of a form would leave records and balances whose entries
// are in no index. Each post notes its entry inside its own file action; writing an index
// file takes that index's entries off the note (the file goes when it is empty); the start-up
// puts what the note still holds into the indexes, sorted and saved as leaving the form would
// have done.
#pragma once

#include <string_view>

#include "budget/shell/program.h"

namespace pk {

constexpr std::string_view kPendingFile = "pursekep.pnd";

enum class MonthIndexKind : char { kDebits = 'D', kCredits = 'C' };

// Notes an entry just added to the index in memory.
void NotePendingEntry(Program& program, MonthIndexKind kind, const IndexEntry& entry);
// After the index file was written: its entries are no longer pending.
void ClearPendingEntries(Program& program, MonthIndexKind kind);
// At start-up, after both indexes are loaded: the noted entries whose records are in their
// record file and not yet in the index are added, and the index is sorted and written. A note
// that cannot be read is dropped.
void ApplyPendingEntries(Program& program);

}  // namespace pk
