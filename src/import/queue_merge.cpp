#include "import/queue_merge.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "basic/text.h"

namespace pk::import {

std::string PayeeOfField(const std::string& payee) {
  return TrimRight(FitField(ToUpper(payee), 25));
}

// The first letter keeps bank ids and built keys apart. 12.50 paid to "Cafe" on 10 June 2026
// starts as "H20260610D1250:CAFE". Keys are compared with those already queued, so a changed
// format would let old entries in again.
std::string EntryKey(const StatementEntry& e) {
  if (!e.id.empty()) return "I" + e.id;
  char head[40];
  std::snprintf(head, sizeof head, "H%04d%02d%02d%c%lld:", e.year, e.month, e.day,
                e.cents < 0 ? 'D' : 'C', static_cast<long long>(e.cents < 0 ? -e.cents : e.cents));
  return QueueText(head + ToUpper(e.payee), kMaxQueueKey);
}

namespace {

using What = EntryFate::What;

QueuedEntry::Kind KindOf(const StatementEntry& e) {
  return e.cents < 0 ? QueuedEntry::Kind::kDebit : QueuedEntry::Kind::kCredit;
}

BookEntry Compared(const StatementEntry& e, size_t where) {
  BookEntry b;
  b.kind = KindOf(e);
  b.year = e.year;
  b.month = e.month;
  b.day = e.day;
  b.cents = e.cents < 0 ? -e.cents : e.cents;
  b.number = MatchNumber(e.check_number);
  b.payee = e.payee;
  b.where = where;
  return b;
}

// The typed entries that are not already the queue's posted entries (a post writes both):
// the posted entries are matched with them as the statement's are.
std::vector<BookEntry> TypedNotPosted(const std::vector<BookEntry>& typed,
                                      const ImportQueue& queue) {
  std::vector<BookEntry> posted;
  for (size_t q = 0; q < queue.entries.size(); ++q)
    if (queue.entries[q].state == QueuedEntry::State::kPosted)
      posted.push_back(BookEntryOf(queue.entries[q], q));
  std::vector<bool> is_posted(typed.size());
  for (const auto& j : MatchEntries(posted, typed))
    if (j) is_posted[*j] = true;
  std::vector<BookEntry> rest;
  for (size_t j = 0; j < typed.size(); ++j)
    if (!is_posted[j]) rest.push_back(typed[j]);
  return rest;
}

}  // namespace

MergeResult MergeStatement(const Statement& statement, int current_month,
                           const std::vector<BookEntry>& typed, ImportQueue& queue,
                           int current_year) {
  MergeResult result;
  MergeCounts& counts = result.counts;
  counts.read = statement.size();
  result.fates.resize(statement.size());

  // The queue's entries by key. An entry found by its key is taken, so that a statement
  // holding two equal entries without an id (two coffees on one day) matches each once.
  std::map<std::string, std::vector<size_t>> by_key;
  for (size_t q = 0; q < queue.entries.size(); ++q) by_key[queue.entries[q].key].push_back(q);
  std::vector<bool> taken(queue.entries.size());
  std::set<std::string> ids_added;  // a transaction id listed twice in one statement is one entry

  std::vector<size_t> to_match;  // statement entries neither found by key nor refused
  for (size_t i = 0; i < statement.size(); ++i) {
    const StatementEntry& e = statement[i];
    EntryFate& fate = result.fates[i];
    const int64_t cents = e.cents < 0 ? -e.cents : e.cents;
    if (e.cents == 0) {
      fate.what = What::kZero;
      continue;
    }
    if (e.month != current_month || (current_year != 0 && e.year != current_year)) {
      fate.what = What::kOutsideMonth;
      continue;
    }
    if (cents > kMaxQueueCents) {
      fate.what = What::kTooLarge;
      continue;
    }
    const std::string key = EntryKey(e);
    if (key[0] == 'I' && ids_added.contains(key)) {
      fate.what = What::kInQueue;
      continue;
    }
    if (const auto it = by_key.find(key); it != by_key.end()) {
      const bool is_id = key[0] == 'I';
      const auto q = std::find_if(it->second.begin(), it->second.end(),
                                  [&](size_t q) { return is_id || !taken[q]; });
      if (q != it->second.end()) {
        taken[*q] = true;
        fate.what = What::kInQueue;
        fate.match = BookEntryOf(queue.entries[*q], *q);
        continue;
      }
    }
    if (key[0] == 'I') ids_added.insert(key);
    to_match.push_back(i);
  }

  // The rest are matched with the queue's entries not taken by key and with the typed ones.
  std::vector<BookEntry> book = TypedNotPosted(typed, queue);
  for (size_t q = 0; q < queue.entries.size(); ++q)
    if (!taken[q]) book.push_back(BookEntryOf(queue.entries[q], q));
  std::vector<BookEntry> wanted;
  for (size_t i : to_match) wanted.push_back(Compared(statement[i], i));
  const std::vector<std::optional<size_t>> matches = MatchEntries(wanted, book);

  std::vector<QueuedEntry> added;
  for (size_t n = 0; n < to_match.size(); ++n) {
    const StatementEntry& e = statement[to_match[n]];
    EntryFate& fate = result.fates[to_match[n]];
    if (matches[n]) {
      fate.match = book[*matches[n]];
      fate.what = fate.match->source == BookEntry::Source::kTyped ? What::kEntered : What::kInQueue;
      continue;
    }
    QueuedEntry q;
    q.kind = KindOf(e);
    q.key = EntryKey(e);
    q.year = e.year;
    q.month = e.month;
    q.day = e.day;
    q.check = QueueText(e.check_number);
    q.cents = wanted[n].cents;
    q.payee = QueueText(e.payee);
    q.memo = QueueText(e.memo);
    added.push_back(std::move(q));
  }
  for (const EntryFate& fate : result.fates) {
    switch (fate.what) {
      case What::kQueued:
        break;
      case What::kInQueue:
        ++counts.in_queue;
        break;
      case What::kEntered:
        ++counts.entered;
        break;
      case What::kOutsideMonth:
        ++counts.outside_month;
        break;
      case What::kTooLarge:
        ++counts.too_large;
        break;
      case What::kZero:
        ++counts.zero;
        break;
    }
  }
  for (const QueuedEntry& q : added)
    (q.kind == QueuedEntry::Kind::kDebit ? counts.added_debits : counts.added_credits)++;
  std::stable_sort(added.begin(), added.end(), [](const QueuedEntry& a, const QueuedEntry& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
  });
  queue.entries.insert(queue.entries.end(), added.begin(), added.end());
  return result;
}

size_t PruneQueue(ImportQueue& queue, int current_year, int current_month) {
  if (current_year == 0 || current_month < 1 || current_month > 12) return 0;
  // The first month kept: the one before the begun month.
  const int kept = current_year * 12 + (current_month - 1) - 1;
  const size_t before = queue.entries.size();
  std::erase_if(queue.entries, [&](const QueuedEntry& e) {
    return e.state != QueuedEntry::State::kWaiting && e.year * 12 + (e.month - 1) < kept;
  });
  return before - queue.entries.size();
}

}  // namespace pk::import
