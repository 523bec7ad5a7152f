// The converter's own month indexes: entries of date key, account (or income) key and record
// number, kept to a fixed capacity, sorted by date key and written in the index-file layout
// (the count, then three numbers per entry, one per line).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pk::convert {

constexpr int kDebitIndexSize = 2000;
constexpr int kCreditIndexSize = 500;

struct IndexEntry {
  int16_t date_key = 0;
  int16_t account_key = 0;
  int16_t record = 0;
  bool operator==(const IndexEntry&) const = default;
};

class MonthIndex {
 public:
  explicit MonthIndex(int capacity) : capacity_(capacity) {}

  // Appends an entry; a full index raises BasicError(9) (subscript out of range).
  void Add(IndexEntry entry);
  std::vector<IndexEntry>& entries() { return entries_; }
  const std::vector<IndexEntry>& entries() const { return entries_; }

  // The halving-gap exchange sort of the budget program, on the date key only; entries with
  // equal keys end up in the order these exchanges leave them, as in the budget program.
  void Sort();

  // The index file: the count, then date key, account key and record number of each entry.
  std::string Format() const;

  // Reads an index file: the count, then count groups of three. A count outside
  // 0..capacity raises BasicError(9); a short or damaged file the reader's error.
  static MonthIndex Parse(std::string data, int capacity);

 private:
  int capacity_;
  std::vector<IndexEntry> entries_;
};

}  // namespace pk::convert
