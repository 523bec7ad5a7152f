// Imported entries matched to what the books hold already, the way a person reconciles a
// statement: the same amount to the cent, the check number equal to the ID No. where the bank
// gives one, and a date a few days apart (a check is typed when it is written and cleared
// later). Each entry of the books answers for one imported entry at most, the closest date
// first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "budget/files/import_queue.h"

namespace pk::import {

// Days that may lie between an imported entry and the entry of the books it is.
constexpr int kMatchDays = 5;

// An entry as the match compares it: an imported one, one typed into a form (a record of
// debits.dat or credits.dat), or one an earlier import queued.
struct BookEntry {
  enum class Source { kTyped, kWaiting, kPosted, kDropped };
  Source source = Source::kTyped;
  QueuedEntry::Kind kind = QueuedEntry::Kind::kDebit;
  int year = 0, month = 0, day = 0;
  int64_t cents = 0;   // the amount, above 0
  std::string number;  // the ID No. or check number as MatchNumber gives it; empty for none
  std::string payee;
  size_t where = 0;  // the record's number (from 1) in its file, or the entry's place in the queue
  int account = 0;   // of a typed entry: its account or income number
};

// An ID No. or check number as the match compares it: the last four characters (what the
// form's ID No. field holds), upper case; a number without its leading zeros; empty for none
// (blank, or "....", the ID No. of an entry typed without one).
std::string MatchNumber(std::string_view text);

// A queue entry as the match compares it, the source following its state.
BookEntry BookEntryOf(const QueuedEntry& e, size_t where);

// For each wanted entry, the entry of `book` it is (its index), or nothing. A pair has the
// same kind and amount and dates at most kMatchDays apart. Where the wanted entry has a
// number, a check or debit typed into the form must have the same ID No.; an entry of the
// queue (from a statement too, perhaps of another format that gave no number) must have the
// same number or none; a typed deposit has no ID No. to compare. Each book entry is taken once;
// pairs are taken closest date first, and an equal payee before another.
std::vector<std::optional<size_t>> MatchEntries(const std::vector<BookEntry>& wanted,
                                                const std::vector<BookEntry>& book);

}  // namespace pk::import
