#include "budget/files/month_index.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "basic/csv_text.h"
#include "basic/error.h"
#include "budget/files/data_file_reading.h"
#include "budget/files/file_names.h"
#include "budget/files/file_parsers.h"
#include "budget/files/pending_entries.h"
#include "budget/files/transaction_record.h"

namespace pk {

namespace {

[[noreturn]] void OutOfRange(const char* what) {
  throw BasicError(err::kSubscriptOutOfRange, what);
}

// A count from a file or from memory that is used to walk entries 1..count.
int16_t CheckedCount(int16_t count, int capacity) {
  if (count < 0 || count > capacity) OutOfRange("index count out of range");
  return count;
}

// The record count of a record file, or -1 when it is missing (a missing record file is
// reported by the screens that need it).
RecordCount RecordsOnFile(Files& files, std::string_view records_file) {
  return [&files, records_file]() -> int32_t {
    if (!files.Exists(records_file)) return -1;
    return files.OpenRecords(records_file, kRecordLength).Count();
  };
}

std::string IndexFileBytes(const IndexEntry* first_entry, int count) {
  CsvWriter out;
  out.Integer(count);
  for (int i = 0; i < count; ++i) {
    out.Integer(first_entry[i].date_key);
    out.Integer(first_entry[i].account_key);
    out.Integer(first_entry[i].record);
  }
  return out.data();
}

}  // namespace

void LoadDebitIndex(Files& files, State& s) {
  ReadDataFile([&] {
    std::string bytes = files.ReadAll(kDebitIndexFile);
    ParseDebitIndex(std::move(bytes), RecordsOnFile(files, kDebitsFile), s);
  });
}

void LoadCreditIndex(Files& files, State& s) {
  ReadDataFile([&] {
    std::string bytes = files.ReadAll(kCreditIndexFile);
    ParseCreditIndex(std::move(bytes), RecordsOnFile(files, kCreditsFile), s);
  });
}

// Each save also takes the entries it wrote off the note of pending entries.
void SaveDebitIndex(Files& files, const State& s) {
  files.WriteAll(kDebitIndexFile,
                 IndexFileBytes(&s.DebitIndex[1], CheckedCount(s.DebitCount, kDebitCapacity)));
  ClearPendingEntries(files, MonthIndexKind::kDebits);
}

void SaveCreditIndex(Files& files, const State& s) {
  files.WriteAll(kCreditIndexFile,
                 IndexFileBytes(&s.CreditIndex[1], CheckedCount(s.CreditCount, kCreditCapacity)));
  ClearPendingEntries(files, MonthIndexKind::kCredits);
}

void SortDebitIndex(State& state) {
  SortIndexEntries(&state.DebitIndex[1], CheckedCount(state.DebitCount, kDebitCapacity));
}

void SortCreditIndex(State& state) {
  SortIndexEntries(&state.CreditIndex[1], CheckedCount(state.CreditCount, kCreditCapacity));
}

void SortIndexEntries(IndexEntry* first_entry, int count) {
  // entry(b) is entry b counted from 1.
  auto entry = [first_entry](int b) -> IndexEntry& { return first_entry[b - 1]; };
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
