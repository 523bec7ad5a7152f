#include "budget/utilities/restore_year_end.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basic/error.h"
#include "budget/files/backup_sets.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/file_names.h"
#include "budget/files/memos_file.h"
#include "budget/files/month_index.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/drive_a_messages.h"
#include "budget/ui/start_up_files.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

// The order of the backup made on leaving the program.
constexpr std::array<std::string_view, 7> kRestoreOrder = {
    kBalancesFile,   kDebitsFile,      kCreditsFile, kConfigFile,
    kDebitIndexFile, kCreditIndexFile, kMemosFile};
constexpr std::array<std::string_view, 7> kYearEndOrder = {
    kBalancesFile,    kConfigFile,     kCreditsFile, kDebitsFile,
    kCreditIndexFile, kDebitIndexFile, kMemosFile};

constexpr std::string_view kYearNotEnded = "Copy failed! Year not ended.";
constexpr std::string_view kNotRestored = "Copy failed! Files not restored.";

bool IsYes(Key k) {
  return !k.extended && (k.code == 'Y' || k.code == 'y');
}

// Raised inside a FileAction to undo the copies it made.
struct CopyFailed {};

}  // namespace

void RestoreFromA(Program& program, int& result) {
  const State& s = program.state;
  Screen& screen = program.screen;
  result = 0;
  Window window(program, 9, 20, 14, 60, s.BoxAttr[box_attr::kErrorScreen]);
  auto blank_inside = [&] { screen.BlankRect(10, 21, 13, 59, s.BoxAttr[box_attr::kErrorScreen]); };
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(10, 25, "Do you want to copy all working");
  screen.PrintAt(11, 25, "files from the disk in Drive A:?");
  screen.PrintAt(13, 31, "Press (y)es or (N)o");
  if (!IsYes(program.console.GetKey())) return;

  blank_inside();
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(10, 25, "Place disk containing the backup");
  screen.PrintAt(11, 25, "files in Drive A:");
  screen.PrintAt(13, 28, "(Press any key when ready)");
  if (program.console.GetKey().code == key::kEsc) return;

  blank_inside();
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(10, 24, "Restoring working files by copying");
  screen.PrintAt(11, 24, "backup files from Drive A:");
  screen.PrintAt(13, 34, "Please Wait!");
  std::optional<DriveA> opened = OpenDriveA(program);
  if (!opened) return;
  result = 1;
  const Files& drive_a = opened->files;
  // The working files the restore replaces are kept in drive A:'s history first.
  const std::string kept =
      KeepSet(program.files, drive_a, SetKind::kBeforeRestore, SetStamp(program.devices), false);
  if (kept.empty()) {
    ShowMessage(program, std::string(kNotRestored));
    return;
  }
  // The copies replace the working files as one action: a backup that lacks a file leaves the
  // files as they were, so they still agree with what the program holds in memory.
  std::vector<std::string> missing;
  try {
    FileAction restore(program.files);
    for (std::string_view name : kRestoreOrder)
      if (drive_a.CopyTo(name, program.files, name) != 0) missing.emplace_back(name);
    if (!missing.empty()) throw CopyFailed{};
  } catch (const CopyFailed&) {
    DropSet(drive_a, kept);  // the working files stay as they were
    ShowDriveAFilesMissing(program, missing);
    return;
  }
  PruneBackups(drive_a);
  opened.reset();  // drive A: is free for other programs again
  LoadConfig(program);
  LoadMemos(program);
  LoadBalances(program);
  LoadDebitIndex(program.files, program.state);
  LoadCreditIndex(program.files, program.state);
  blank_inside();
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(11, 33, "Files Restored!");
  screen.PrintAt(13, 28, "Press any key to Continue.");
  program.console.GetKey();
  throw RestartRequest();
}

void EndOfYear(Program& program) {
  State& s = program.state;
  Screen& screen = program.screen;
  Window window(program, 8, 17, 15, 63, s.BoxAttr[box_attr::kErrorScreen]);
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(9, 22, "You have elected to end the present");
  screen.PrintAt(10, 22, "year.  Files for this year will be");
  screen.PrintAt(11, 22, "saved to Drive A: and a new set of");
  screen.PrintAt(12, 22, "empty data files will be created.");
  screen.PrintAt(14, 25, "Do you wish to continue (y/N)?");
  if (!IsYes(program.console.GetKey())) return;
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(14, 25, "      Are You Sure (y/N)?       ");
  if (!IsYes(program.console.GetKey())) return;

  screen.BlankRect(9, 18, 14, 62, s.BoxAttr[box_attr::kErrorScreen]);
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(10, 21, "Moving old files to disk in Drive A: and");
  screen.PrintAt(11, 21, "creating empty files for the new year.");
  screen.PrintAt(13, 35, "Please Wait!");
  // The first copy that fails ends it, and drive A: is left as it was, never this year's
  // files mixed with an older backup. The year is kept in drive A:'s history as well, until
  // the user deletes it, and so is the set it replaces at the top.
  {
    std::optional<DriveA> drive_a = OpenDriveA(program);
    if (!drive_a) return;
    if (!WriteTopSet(program.files, drive_a->files, SetKind::kYearEnd, SetStamp(program.devices),
                     kYearEndOrder, CopyRule::kStopAtFirst)) {
      ShowMessage(program, std::string(kYearNotEnded));
      return;
    }
  }

  FileAction new_year(program.files);
  for (std::string_view name : {kCreditsFile, kDebitsFile, kCreditIndexFile, kDebitIndexFile})
    if (!program.files.Delete(name) && program.files.Exists(name))
      throw BasicError(err::kPathFileAccess, "cannot delete " + std::string(name));
  program.files.OpenRecords(kCreditsFile).Close();
  program.files.OpenRecords(kDebitsFile).Close();
  s.CreditIndex.count = 0;
  SaveCreditIndex(program.files, program.state);
  s.DebitIndex.count = 0;
  SaveDebitIndex(program.files, program.state);
  s.CurrentMonth = 0;
  s.WorkingDate = "01/01";
  SaveBalances(program.files, program.state);
}

}  // namespace pk
