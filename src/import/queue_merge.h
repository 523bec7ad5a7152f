// Which entries of a statement are new to a folder's queue, which are there already (waiting,
// posted or dropped), which the data files hold already, and which the entry forms would
// refuse.
#pragma once

#include <string>
#include <vector>

#include "budget/files/import_queue.h"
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

// An entry of debits.dat or credits.dat as the duplicate check compares it: the kind,
// MM/DD, the amount in cents and the payee as the form's field holds it.
struct EnteredEntry {
  QueuedEntry::Kind kind;
  std::string date;  // "MM/DD"
  int64_t cents;
  std::string payee;  // cut to 25, upper case, trailing blanks removed
  bool operator<(const EnteredEntry& o) const;
};

// The payee as the 25-character field shows it.
std::string PayeeOfField(const std::string& payee);

// The key of an entry: its transaction id when it has one, else its date, kind, cents and
// payee.
std::string EntryKey(const StatementEntry& e);

// Adds the new entries to the queue, in date order after those waiting already. An entry of
// another month than current_month, or of another year than current_year (0: of any year),
// is outside the begun month.
MergeCounts MergeStatement(const Statement& statement, int current_month,
                           const std::vector<EnteredEntry>& entered, ImportQueue& queue,
                           int current_year = 0);

}  // namespace pk::import
