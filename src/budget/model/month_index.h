// The month indexes: one live entry per transaction of debits.dat or credits.dat, pointing at
// its record, kept in date order. Both kinds have the same shape and differ only in capacity
// (and in the files they stand for, which files/month_index names).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "basic/error.h"

namespace pk {

// The two month indexes; the letters are how the note of pending entries names them.
enum class MonthIndexKind : char { kDebits = 'D', kCredits = 'C' };
constexpr MonthIndexKind kMonthIndexKinds[] = {MonthIndexKind::kDebits, MonthIndexKind::kCredits};

constexpr int kDebitCapacity = 2040;  // entries of the debit month index
constexpr int kCreditCapacity = 500;  // entries of the credit month index

constexpr int CapacityOf(MonthIndexKind kind) {
  return kind == MonthIndexKind::kDebits ? kDebitCapacity : kCreditCapacity;
}

struct IndexEntry {
  int16_t date_key = 0;     // month * 100 + day
  int16_t account_key = 0;  // account key (debits) or income number (credits)
  int16_t record = 0;       // record number in the .dat file
  bool operator==(const IndexEntry&) const = default;
};

// Entries 1..count are in use (entry 0 is not); entries past the count are ignored. The
// entries are numbered from 1 as the program numbers them; a number outside 0..capacity is
// error 9, as is a count outside 0..capacity when the entries in use are asked for.
struct MonthIndex {
  explicit MonthIndex(MonthIndexKind index_kind)
      : kind(index_kind), capacity(CapacityOf(index_kind)) {}

  IndexEntry& operator[](int i) { return entries[Slot(i)]; }
  const IndexEntry& operator[](int i) const { return entries[Slot(i)]; }
  // Entries 1..count.
  std::span<IndexEntry> used() { return {&entries[1], CheckedCount()}; }
  std::span<const IndexEntry> used() const { return {&entries[1], CheckedCount()}; }
  bool full() const { return count >= capacity; }
  // Adds an entry after the last one in use (the caller has seen that it is not full).
  void Add(const IndexEntry& entry) {
    (*this)[count + 1] = entry;
    ++count;
  }
  bool operator==(const MonthIndex&) const = default;
  size_t CheckedCount() const {
    if (count < 0 || count > capacity) throw BasicError(err::kSubscriptOutOfRange, "index count");
    return static_cast<size_t>(count);
  }

  MonthIndexKind kind;
  int capacity;
  int16_t count = 0;
  // Sized for the larger kind, so that both kinds are one type.
  std::array<IndexEntry, kDebitCapacity + 1> entries{};

 private:
  size_t Slot(int i) const {
    if (i < 0 || i > capacity) throw BasicError(err::kSubscriptOutOfRange, "index entry");
    return static_cast<size_t>(i);
  }
};

}  // namespace pk
