#include "budget/shell/start_up_files.h"

#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/file_names.h"
#include "budget/files/memos_file.h"
#include "budget/files/month_index.h"
#include "budget/shell/common_screens.h"
#include "budget/utilities/resets.h"

namespace pk {

void LoadConfig(Program& program) {
  switch (ReadConfig(program)) {
    case ConfigRead::kRead:
      return;
    case ConfigRead::kMissing:
      FirstRun(program);
      return;
    case ConfigRead::kPreviousVersion:
      FatalMessage(program, "Data for previous version found!");
  }
}

void LoadBalances(Program& program) {
  if (!ReadBalances(program)) ResetBalances(program);
}

void FirstRun(Program& program) {
  SetDefaultTables(program);
  SaveConfig(program);
  // The record files are only opened: any records they hold stay, unlisted.
  program.files.OpenRecords(kCreditsFile).Close();
  program.files.OpenRecords(kDebitsFile).Close();
  const auto missing = [&](std::string_view name) { return !program.files.Exists(name); };
  // Each file is written only if absent, so a lost configuration does not cost the user the
  // indexes, memos or balances still there.
  if (missing(kCreditIndexFile)) SaveCreditIndex(program);
  if (missing(kDebitIndexFile)) SaveDebitIndex(program);
  if (missing(kMemosFile)) WriteMemos(program);
  if (missing(kBalancesFile)) SaveBalances(program);
}

}  // namespace pk
