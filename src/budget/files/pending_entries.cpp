#include "budget/files/pending_entries.h"

#include <sstream>
#include <string>
#include <vector>

#include "basic/error.h"
#include "budget/files/file_names.h"

namespace pk {

// One line per entry: the index (D or C), date key, account key, record number.
std::vector<PendingEntry> ReadPendingEntries(Files& files) {
  std::vector<PendingEntry> note;
  if (!files.Exists(kPendingFile)) return note;
  std::istringstream in(files.ReadAll(kPendingFile));
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    char kind = 0;
    int date = 0, account = 0, record = 0;
    if (!(fields >> kind >> date >> account >> record)) continue;
    if (kind != 'D' && kind != 'C') continue;
    if (date < -32768 || date > 32767 || account < -32768 || account > 32767 || record < 1 ||
        record > 32767)
      continue;
    note.push_back({static_cast<MonthIndexKind>(kind),
                    {static_cast<int16_t>(date), static_cast<int16_t>(account),
                     static_cast<int16_t>(record)}});
  }
  return note;
}

void WritePendingEntries(Files& files, const std::vector<PendingEntry>& note) {
  if (note.empty()) {
    if (files.Exists(kPendingFile) && !files.Delete(kPendingFile))
      throw BasicError(err::kPathFileAccess, "cannot delete " + std::string(kPendingFile));
    return;
  }
  std::string bytes;
  for (const PendingEntry& p : note)
    bytes += std::string(1, static_cast<char>(p.kind)) + " " + std::to_string(p.entry.date_key) +
             " " + std::to_string(p.entry.account_key) + " " + std::to_string(p.entry.record) +
             "\r\n";
  files.WriteAll(kPendingFile, bytes);
}

void NotePendingEntry(Files& files, MonthIndexKind kind, const IndexEntry& entry) {
  std::vector<PendingEntry> note = ReadPendingEntries(files);
  note.push_back({kind, entry});
  WritePendingEntries(files, note);
}

void ClearPendingEntries(Files& files, MonthIndexKind kind) {
  if (!files.Exists(kPendingFile)) return;
  std::vector<PendingEntry> note = ReadPendingEntries(files);
  std::vector<PendingEntry> left;
  for (const PendingEntry& p : note)
    if (p.kind != kind) left.push_back(p);
  WritePendingEntries(files, left);
}

}  // namespace pk
