#include "budget/files/month_index.h"

#include <utility>

#include "basic/csv_text.h"
#include "budget/files/data_file_reading.h"
#include "budget/files/file_names.h"
#include "budget/files/file_parsers.h"
#include "budget/files/pending_entries.h"
#include "budget/files/transaction_record.h"

namespace pk {

namespace {

// The record count of a record file, or -1 when it is missing (a missing record file is
// reported by the screens that need it).
RecordCount RecordsOnFile(Files& files, std::string_view records_file) {
  return [&files, records_file]() -> int32_t {
    if (!files.Exists(records_file)) return -1;
    return files.OpenRecords(records_file, kRecordLength).Count();
  };
}

std::string IndexFileBytes(std::span<const IndexEntry> entries) {
  CsvWriter out;
  out.Integer(static_cast<int>(entries.size()));
  for (const IndexEntry& entry : entries) {
    out.Integer(entry.date_key);
    out.Integer(entry.account_key);
    out.Integer(entry.record);
  }
  return out.data();
}

}  // namespace

void LoadMonthIndex(Files& files, State& s, MonthIndexKind kind) {
  ReadDataFile([&] {
    std::string bytes = files.ReadAll(IndexFileOf(kind));
    ParseMonthIndex(std::move(bytes), RecordsOnFile(files, RecordsFileOf(kind)), s.Index(kind));
  });
}

void SaveMonthIndex(Files& files, const State& s, MonthIndexKind kind) {
  files.WriteAll(IndexFileOf(kind), IndexFileBytes(s.Index(kind).used()));
  ClearPendingEntries(files, kind);
}

void SortMonthIndex(State& state, MonthIndexKind kind) {
  SortIndexEntries(state.Index(kind).used());
}

void SortIndexEntries(std::span<IndexEntry> entries) {
  const int count = static_cast<int>(entries.size());
  // entry(b) is entry b counted from 1.
  auto entry = [entries](int b) -> IndexEntry& { return entries[static_cast<size_t>(b - 1)]; };
  for (int gap = count / 2; gap > 0; gap /= 2) {
    for (int i = gap; i <= count - 1; ++i) {
      for (int b = i - gap + 1; b >= 1; b -= gap) {
        if (entry(b).date_key <= entry(b + gap).date_key) break;
        std::swap(entry(b), entry(b + gap));
      }
    }
  }
}

}  // namespace pk
