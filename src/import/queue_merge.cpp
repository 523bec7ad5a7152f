#include "import/queue_merge.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "basic/text.h"

namespace pk::import {

namespace {

std::string MonthDay(int month, int day) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d/%02d", month % 100, day % 100);
  return text;
}

EnteredEntry Compared(QueuedEntry::Kind kind, int month, int day, int64_t cents,
                      const std::string& payee) {
  return {kind, MonthDay(month, day), cents, PayeeOfField(payee)};
}

}  // namespace

bool EnteredEntry::operator<(const EnteredEntry& o) const {
  return std::tie(kind, date, cents, payee) < std::tie(o.kind, o.date, o.cents, o.payee);
}

std::string PayeeOfField(const std::string& payee) {
  return TrimRight(FitField(ToUpper(payee), 25));
}

std::string EntryKey(const StatementEntry& e) {
  if (!e.id.empty()) return "I" + e.id;
  char head[40];
  std::snprintf(head, sizeof head, "H%04d%02d%02d%c%lld:", e.year, e.month, e.day,
                e.cents < 0 ? 'D' : 'C', static_cast<long long>(e.cents < 0 ? -e.cents : e.cents));
  return QueueText(head + ToUpper(e.payee), kMaxQueueKey);
}

MergeCounts MergeStatement(const Statement& statement, int current_month,
                           const std::vector<EnteredEntry>& entered, ImportQueue& queue,
                           int current_year) {
  MergeCounts counts;
  counts.read = statement.size();
  // Keys already known, with how often: a statement may hold two equal entries without an
  // id (two coffees on one day), and a second import must match each of them once.
  std::map<std::string, size_t> known;
  for (const QueuedEntry& q : queue.entries) ++known[q.key];
  // What the data files hold, less what was posted from the queue (which is in them too).
  std::map<EnteredEntry, size_t> in_files;
  for (const EnteredEntry& e : entered) ++in_files[e];
  for (const QueuedEntry& q : queue.entries) {
    if (q.state != QueuedEntry::State::kPosted) continue;
    const auto it = in_files.find(Compared(q.kind, q.month, q.day, q.cents, q.payee));
    if (it != in_files.end() && it->second > 0) --it->second;
  }

  std::vector<QueuedEntry> added;
  for (const StatementEntry& e : statement) {
    if (e.cents == 0) {
      ++counts.zero;
      continue;
    }
    // The data files hold no year: an entry of another year must not match a typed one.
    if (current_year != 0 && e.year != current_year) {
      ++counts.outside_month;
      continue;
    }
    const std::string key = EntryKey(e);
    if (auto it = known.find(key); it != known.end() && it->second > 0) {
      if (key[0] == 'H') --it->second;
      ++counts.in_queue;
      continue;
    }
    const auto kind = e.cents < 0 ? QueuedEntry::Kind::kDebit : QueuedEntry::Kind::kCredit;
    const int64_t cents = e.cents < 0 ? -e.cents : e.cents;
    if (auto it = in_files.find(Compared(kind, e.month, e.day, cents, e.payee));
        it != in_files.end() && it->second > 0) {
      --it->second;
      ++counts.entered;
      continue;
    }
    if (e.month != current_month) {
      ++counts.outside_month;
      continue;
    }
    if (cents > kMaxQueueCents) {
      ++counts.too_large;
      continue;
    }
    QueuedEntry q;
    q.kind = kind;
    q.key = key;
    q.year = e.year;
    q.month = e.month;
    q.day = e.day;
    q.check = QueueText(e.check_number);
    q.cents = cents;
    q.payee = QueueText(e.payee);
    q.memo = QueueText(e.memo);
    // A transaction id listed twice in one statement is one entry.
    if (key[0] == 'I') ++known[key];
    (kind == QueuedEntry::Kind::kDebit ? counts.added_debits : counts.added_credits)++;
    added.push_back(std::move(q));
  }
  std::stable_sort(added.begin(), added.end(), [](const QueuedEntry& a, const QueuedEntry& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
  });
  queue.entries.insert(queue.entries.end(), added.begin(), added.end());
  return counts;
}

}  // namespace pk::import
