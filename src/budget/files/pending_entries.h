// pursekep.pnd: the month-index entries that posts added since their index file was last
// written. The entry forms write the index only when they are left, so without this note a
// crash or a power cut in the middle of a form would leave records and balances whose entries
// are in no index. Each post notes its entry inside its own file action; writing an index
// file takes that index's entries off the note (the file goes when it is empty); the start-up
// (ApplyPendingEntries) puts what the note still holds into the indexes.
#pragma once

#include <string_view>
#include <vector>

#include "budget/files/file_names.h"
#include "budget/model/state.h"
#include "platform/files.h"

namespace pk {

struct PendingEntry {
  MonthIndexKind kind;
  IndexEntry entry;
};

// The note as it stands (none without the file); lines that are not sound entries are
// passed over.
std::vector<PendingEntry> ReadPendingEntries(Files& files);
// Writes the note; an empty one removes the file.
void WritePendingEntries(Files& files, const std::vector<PendingEntry>& note);
// Notes an entry just added to the index in memory.
void NotePendingEntry(Files& files, MonthIndexKind kind, const IndexEntry& entry);
// After the index file was written: its entries are no longer pending.
void ClearPendingEntries(Files& files, MonthIndexKind kind);

}  // namespace pk
