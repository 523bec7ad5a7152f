#include "budget/ui/start_up_files.h"

#include "basic/error.h"
#include "budget/books/data_reset.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/file_names.h"
#include "budget/files/memos_file.h"
#include "budget/files/month_index.h"
#include "budget/files/pending_entries.h"
#include "budget/files/transaction_record.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/memorize.h"

namespace pk {

namespace {

// Adds the noted entries of one index; true when any was added.
bool Add(Program& program, const std::vector<PendingEntry>& note, MonthIndexKind kind) {
  const std::string_view records = RecordsFileOf(kind);
  if (!program.files.Exists(records)) return false;
  const int32_t on_file = program.files.OpenRecords(records, kRecordLength).Count();
  MonthIndex& index = program.state.Index(kind);
  bool added = false;
  for (const PendingEntry& p : note) {
    if (p.kind != kind || p.entry.record > on_file || index.full()) continue;
    bool indexed = false;
    for (const IndexEntry& e : index.used()) indexed = indexed || e.record == p.entry.record;
    if (indexed) continue;
    index.Add(p.entry);
    added = true;
  }
  return added;
}

// The configuration or the balances of versions 1.x and 2.x, which only those versions
// write (their debits.dat, credits.dat and debits.idx have this version's names).
bool HoldsEarlierVersion(const Files& files) {
  return files.Exists(kEarlierConfigFile) || files.Exists(kEarlierBalancesFile);
}

}  // namespace

void LoadConfig(Program& program) {
  switch (ReadConfig(program.files, program.state)) {
    case ConfigRead::kRead:
      return;
    case ConfigRead::kMissing:
      // Without $config.dat, a folder that holds an earlier version's set is no first start:
      // new files beside the old ones would take the old debits.dat for this year's, and
      // the converter would no longer run there.
      if (HoldsEarlierVersion(program.files)) {
        program.farewell = "pursekep: " + program.files.dir().string() +
                           " holds the files of PURSEKEEP 1.x or 2.x; run pursekep-convert "
                           "there to make version 3.0 files of them";
        FatalMessage(program, "Data for previous version found!");
      }
      FirstRun(program);
      return;
    case ConfigRead::kPreviousVersion:
      FatalMessage(program, "Data for previous version found!");
  }
}

void LoadMemos(Program& program) {
  if (!ReadMemos(program.files, program.state)) SaveMemos(program);
}

void LoadBalances(Program& program) {
  if (!ReadBalances(program.files, program.state)) ResetBalances(program.files, program.state);
}

void FirstRun(Program& program) {
  SetDefaultTables(program.state, program.devices.DisplayType());
  SaveConfig(program.files, program.state);
  // The record files are only opened: any records they hold stay, unlisted.
  program.files.OpenRecords(kCreditsFile).Close();
  program.files.OpenRecords(kDebitsFile).Close();
  const auto missing = [&](std::string_view name) { return !program.files.Exists(name); };
  if (missing(kCreditIndexFile)) SaveCreditIndex(program.files, program.state);
  if (missing(kDebitIndexFile)) SaveDebitIndex(program.files, program.state);
  if (missing(kMemosFile)) WriteMemos(program.files, program.state);
  if (missing(kBalancesFile)) SaveBalances(program.files, program.state);
}

void ApplyPendingEntries(Program& program) {
  if (!program.files.Exists(kPendingFile)) return;
  FileAction action(program.files);
  std::vector<PendingEntry> note;
  try {
    note = ReadPendingEntries(program.files);
  } catch (const BasicError&) {
    // A note that cannot be read holds nothing to go by.
  }
  for (MonthIndexKind kind : kMonthIndexKinds) {
    if (!Add(program, note, kind)) continue;
    SortMonthIndex(program.state, kind);
    SaveMonthIndex(program.files, program.state, kind);
  }
  WritePendingEntries(program.files, {});
}

}  // namespace pk
