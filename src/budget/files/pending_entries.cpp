#include "budget/files/pending_entries.h"

#include <sstream>
#include <string>
#include <vector>

#include "basic/error.h"
#include "budget/files/file_names.h"
#include "budget/files/month_index.h"
#include "budget/files/transaction_record.h"

namespace pk {

namespace {

struct Pending {
  char kind;
  IndexEntry entry;
};

// One line per entry: the index (D or C), date key, account key, record number.
std::vector<Pending> ReadNote(Program& program) {
  std::vector<Pending> note;
  if (!program.files.Exists(kPendingFile)) return note;
  std::istringstream in(program.files.ReadAll(kPendingFile));
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    char kind = 0;
    int date = 0, account = 0, record = 0;
    if (!(fields >> kind >> date >> account >> record)) continue;
    if (kind != 'D' && kind != 'C') continue;
    if (date < -32768 || date > 32767 || account < -32768 || account > 32767 || record < 1 ||
        record > 32767)
      continue;
    note.push_back({kind,
                    {static_cast<int16_t>(date), static_cast<int16_t>(account),
                     static_cast<int16_t>(record)}});
  }
  return note;
}

void WriteNote(Program& program, const std::vector<Pending>& note) {
  if (note.empty()) {
    if (program.files.Exists(kPendingFile) && !program.files.Delete(kPendingFile))
      throw BasicError(err::kPathFileAccess, "cannot delete " + std::string(kPendingFile));
    return;
  }
  std::string bytes;
  for (const Pending& p : note)
    bytes += std::string(1, p.kind) + " " + std::to_string(p.entry.date_key) + " " +
             std::to_string(p.entry.account_key) + " " + std::to_string(p.entry.record) + "\r\n";
  program.files.WriteAll(kPendingFile, bytes);
}

// Adds the noted entries of one index; true when any was added.
bool Add(Program& program, const std::vector<Pending>& note, char kind, std::string_view records,
         IndexEntry* first_entry, int16_t& count, int capacity) {
  if (!program.files.Exists(records)) return false;
  const int32_t on_file = program.files.OpenRecords(records, kRecordLength).Count();
  bool added = false;
  for (const Pending& p : note) {
    if (p.kind != kind || p.entry.record > on_file || count >= capacity) continue;
    bool indexed = false;
    for (int i = 0; i < count && !indexed; ++i) indexed = first_entry[i].record == p.entry.record;
    if (indexed) continue;
    first_entry[count++] = p.entry;
    added = true;
  }
  return added;
}

}  // namespace

void NotePendingEntry(Program& program, MonthIndexKind kind, const IndexEntry& entry) {
  std::vector<Pending> note = ReadNote(program);
  note.push_back({static_cast<char>(kind), entry});
  WriteNote(program, note);
}

void ClearPendingEntries(Program& program, MonthIndexKind kind) {
  if (!program.files.Exists(kPendingFile)) return;
  std::vector<Pending> note = ReadNote(program);
  std::vector<Pending> left;
  for (const Pending& p : note)
    if (p.kind != static_cast<char>(kind)) left.push_back(p);
  WriteNote(program, left);
}

void ApplyPendingEntries(Program& program) {
  if (!program.files.Exists(kPendingFile)) return;
  State& s = program.state;
  FileAction action(program.files);
  std::vector<Pending> note;
  try {
    note = ReadNote(program);
  } catch (const BasicError&) {
    // A note that cannot be read holds nothing to go by.
  }
  if (Add(program, note, 'D', kDebitsFile, &s.DebitIndex[1], s.DebitCount, kDebitCapacity)) {
    SortDebitIndex(s);
    SaveDebitIndex(program);
  }
  if (Add(program, note, 'C', kCreditsFile, &s.CreditIndex[1], s.CreditCount, kCreditCapacity)) {
    SortCreditIndex(s);
    SaveCreditIndex(program);
  }
  WriteNote(program, {});
}

}  // namespace pk
