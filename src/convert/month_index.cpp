/*
 * Keeps a month's index entries in memory between reading or building them and writing them out.
 * Add and Parse both hold the count within the capacity. Format writes the entries in their
 * present order, so Sort must run first where date order matters.
 */
#include "convert/month_index.h"

#include <utility>

#include "basic/csv_text.h"
#include "basic/error.h"

namespace pk::convert {

void MonthIndex::Add(IndexEntry entry) {
  if (static_cast<int>(entries_.size()) >= capacity_) {
    throw BasicError(err::kSubscriptOutOfRange, "month index full");
  }
  entries_.push_back(entry);
}

void MonthIndex::Sort() {
  // Entries are numbered from 1 here, as the steps of the sort number them.
  const int n = static_cast<int>(entries_.size());
  auto at = [this](int i) -> IndexEntry& { return entries_[static_cast<size_t>(i - 1)]; };
  // Each pass sinks an entry back in steps of gap until its neighbour there is not larger. Keys
  // 305, 112, 220, 101 become 220, 101, 305, 112 with gap 2, then fully sorted with gap 1.
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i <= n - 1; ++i) {
      for (int b = i - gap + 1; b >= 1; b -= gap) {
        if (at(b).date_key <= at(b + gap).date_key) break;
        std::swap(at(b), at(b + gap));
      }
    }
  }
}

std::string MonthIndex::Format() const {
  CsvWriter out;
  out.Integer(static_cast<long>(entries_.size()));
  for (const IndexEntry& e : entries_) {
    out.Integer(e.date_key);
    out.Integer(e.account_key);
    out.Integer(e.record);
  }
  return out.data();
}

MonthIndex MonthIndex::Parse(std::string data, int capacity) {
  CsvReader in(std::move(data));
  const int count = in.Integer();
  // Checked before any entry is read, so the loop can append without testing the capacity again.
  if (count < 0 || count > capacity) {
    throw BasicError(err::kSubscriptOutOfRange, "index count out of range");
  }
  MonthIndex index(capacity);
  for (int i = 0; i < count; ++i) {
    IndexEntry e;
    e.date_key = in.Integer();
    e.account_key = in.Integer();
    e.record = in.Integer();
    index.entries_.push_back(e);
  }
  return index;
}

}  // namespace pk::convert
