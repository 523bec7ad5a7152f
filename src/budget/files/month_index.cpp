#include "budget/files/month_index.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "basic/csv_text.h"
#include "basic/error.h"
#include "budget/files/data_file_reading.h"
#include "budget/files/file_names.h"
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

IndexEntry ReadEntry(CsvReader& in) {
  IndexEntry entry;
  entry.date_key = in.Integer();
  entry.account_key = in.Integer();
  entry.record = in.Integer();
  return entry;
}

// Entries that will be used must point at a record; record numbers start at 1.
void CheckUsed(const std::vector<IndexEntry>& entries, int count) {
  for (int i = 0; i < count; ++i)
    if (entries[i].record < 1) OutOfRange("index record number out of range");
}

// Entries that will be used must point inside their record file, when it is there (a missing
// record file is reported by the screens that need it).
void CheckRecordsExist(Program& program, std::string_view records_file,
                       const std::vector<IndexEntry>& entries, int count) {
  if (count == 0 || !program.files.Exists(records_file)) return;
  const int32_t records = program.files.OpenRecords(records_file, kRecordLength).Count();
  for (int i = 0; i < count; ++i)
    if (entries[i].record > records) OutOfRange("index record past the end of its file");
}

// The entries go into the state only when the whole file was read.
void TakeOver(const std::vector<IndexEntry>& entries, IndexEntry* first_entry) {
  std::copy(entries.begin(), entries.end(), first_entry);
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

void LoadDebitIndex(Program& program) {
  State& s = program.state;
  ReadDataFile(s, [&] {
    CsvReader in(program.files.ReadAll(kDebitIndexFile));
    const int16_t count = CheckedCount(in.Integer(), kDebitCapacity);
    std::vector<IndexEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) entries.push_back(ReadEntry(in));
    CheckUsed(entries, count);
    CheckRecordsExist(program, kDebitsFile, entries, count);
    TakeOver(entries, &s.DebitIndex[1]);
    s.DebitCount = count;
  });
}

// The credit index reader takes the groups of three numbers after the count until the end of
// the file, whatever the count says, as the program always did; only entries 1..count are
// used. The count must lie within 0..500 and the file must hold at least count groups
// (fewer is input past the end, 62); groups past the capacity of 500 are passed over, as no
// count can reach them. A group cut short at the end of the file is input past the end too.
void LoadCreditIndex(Program& program) {
  State& s = program.state;
  ReadDataFile(s, [&] {
    CsvReader in(program.files.ReadAll(kCreditIndexFile));
    const int16_t count = CheckedCount(in.Integer(), kCreditCapacity);
    std::vector<IndexEntry> entries;
    for (int i = 0; i < count; ++i) entries.push_back(ReadEntry(in));
    while (static_cast<int>(entries.size()) < kCreditCapacity && !in.AtEnd())
      entries.push_back(ReadEntry(in));
    CheckUsed(entries, count);
    CheckRecordsExist(program, kCreditsFile, entries, count);
    TakeOver(entries, &s.CreditIndex[1]);
    s.CreditCount = count;
  });
}

// Each save also takes the entries it wrote off the note of pending entries.
void SaveDebitIndex(Program& program) {
  const State& s = program.state;
  program.files.WriteAll(
      kDebitIndexFile,
      IndexFileBytes(&s.DebitIndex[1], CheckedCount(s.DebitCount, kDebitCapacity)));
  ClearPendingEntries(program, MonthIndexKind::kDebits);
}

void SaveCreditIndex(Program& program) {
  const State& s = program.state;
  program.files.WriteAll(
      kCreditIndexFile,
      IndexFileBytes(&s.CreditIndex[1], CheckedCount(s.CreditCount, kCreditCapacity)));
  ClearPendingEntries(program, MonthIndexKind::kCredits);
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
