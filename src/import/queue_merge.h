// Which entries of a statement are new to a folder's queue, which are there already (waiting,
// posted or dropped, found by their key or matched as the same transaction), which are typed
// into the forms already, and which the entry forms would refuse.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "budget/files/import_queue.h"
#include "import/entry_matching.h"
#include "import/statement.h"

namespace pk::import {

struct MergeCounts {
  size_t read = 0;
  size_t added_debits = 0, added_credits = 0;
  size_t in_queue = 0;       // waiting, posted or dropped from the queue before
  size_t entered = 0;        // typed into the forms already (found in debits.dat or credits.dat)
  size_t outside_month = 0;  // not in the begun month
  size_t too_large = 0;      // above 9999.99, which the forms refuse
  size_t zero = 0;           // without an amount
};

// What becomes of one entry of the statement.
struct EntryFate {
  enum class What { kQueued, kInQueue, kEntered, kOutsideMonth, kTooLarge, kZero };
  What what = What::kQueued;
  // For kInQueue and kEntered: the entry of the queue or of the data files it is.
  std::optional<BookEntry> match;
};

struct MergeResult {
  MergeCounts counts;
  std::vector<EntryFate> fates;  // one for each entry of the statement, in its order
};

// The payee as the 25-character field shows it.
std::string PayeeOfField(const std::string& payee);

// The key of an entry: its transaction id when it has one, else its date, kind, cents and
// payee.
std::string EntryKey(const StatementEntry& e);

// Adds the new entries to the queue, in date order after those there already. An entry of
// another month than current_month, or of another year than current_year (0: of any year),
// is outside the begun month. An entry whose key the queue holds is in the queue already;
// the others are matched (MatchEntries) with the queue's entries and with `typed`, less the
// typed entries that the queue's posted entries are.
MergeResult MergeStatement(const Statement& statement, int current_month,
                           const std::vector<BookEntry>& typed, ImportQueue& queue,
                           int current_year = 0);

// Takes off the queue the posted and dropped entries dated before the month before the begun
// one: no statement entry that the queue may take can be one of them (the match looks
// kMatchDays back at most). Waiting entries stay until they are posted or dropped. Returns
// how many left.
size_t PruneQueue(ImportQueue& queue, int current_year, int current_month);

}  // namespace pk::import
