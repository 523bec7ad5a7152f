// The sets of the seven working files kept on drive A:. The set the DOS program and the
// restore use stays at the top of the drive-A folder; besides it, history/ keeps every set
// that a backup, an end of year or a restore made or replaced, one folder each:
//
//   history/2026-12-20 15.04 backup/         the exit backup of that minute
//   history/2026-12-31 17.20 year-end/       the year's files as the end of the year saved them
//   history/2027-01-05 09.12 before restore/ the working files a restore replaced
//   history/2026-11-30 18.02 earlier/        a set found at the top that was in no folder yet
//                                            (made by the DOS program, or by hand): the time
//                                            of its newest file
//
// Later sets of the same minute get " 2", " 3", ... after their names, numbered across kinds
// in the order they were made (a backup just after an end of year: "... 15.04 year-end", then
// "... 15.04 backup 2"), so the names sort as the sets were made. Year-end and
// earlier sets stay until the user deletes them; of the backups and before-restore sets the
// newest ten are kept. Each folder is written under a temporary name and renamed into place,
// one step, so a crash leaves it whole or not there at all.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "budget/files/file_names.h"
#include "platform/devices.h"
#include "platform/files.h"

namespace pk {

// The working files, in the order they are backed up.
constexpr std::array<std::string_view, 7> kSetFiles = {
    kBalancesFile,   kDebitsFile,      kCreditsFile, kConfigFile,
    kDebitIndexFile, kCreditIndexFile, kMemosFile};

constexpr std::string_view kHistoryFolder = "history";
constexpr size_t kKeptBackups = 10;

enum class SetKind { kBackup, kYearEnd, kBeforeRestore, kEarlier };
std::string_view SetKindName(SetKind kind);

// "2026-12-20 15.04": the system date as the program has it, and the local time of day.
std::string SetStamp(const Devices& devices);

// One folder of history/, as its name tells (names that do not parse are not sets).
struct KeptSet {
  std::string name;
  std::string stamp;
  SetKind kind = SetKind::kBackup;
  int number = 1;  // 2, 3, ... for later sets of the same minute
};
std::vector<KeptSet> KeptSets(const Files& drive_a);  // oldest first

// Keeps the files of `from` that are there (all seven when `whole`; a missing one then fails)
// as a new folder of history/, and returns its name; empty, with nothing added, when a copy
// failed.
std::string KeepSet(const Files& from, const Files& drive_a, SetKind kind, const std::string& stamp,
                    bool whole = true);
// Takes back a set just kept, when what it was kept for failed. Never raises.
void DropSet(const Files& drive_a, const std::string& name);

// Before the set at the top of drive A: is replaced: unless a folder of history/ holds it
// already, it is kept as an "earlier" set. False when that failed.
bool KeepTopSet(const Files& drive_a);

// The set at the top of drive A: beside the working files, for the exit without a backup.
enum class TopSetState { kNone, kSame, kDiffers, kUnreadable };
struct TopSet {
  TopSetState state = TopSetState::kNone;
  // When the set was made: the name's stamp of its folder in history/, or else (a set the DOS
  // program or a copy by hand put there) the time of its newest file. Empty without a set.
  std::string stamp;
};
// Only reads: a drive-A folder that is not there is not made (kNone when it is missing).
TopSet CompareWithTopSet(const Files& working, const Files& drive_a);

// Removes the oldest backups and before-restore sets beyond the newest ten. Never raises: what
// could not be removed stays for the next time.
void PruneBackups(const Files& drive_a);

// How the files of a new top set are copied: every one tried, the set failing when any was
// not copied (the exit backup), or the first failed copy ending it (the end of the year).
enum class CopyRule { kTryEvery, kStopAtFirst };

// Makes `names` of `from` the set at the top of drive A:: the set there is kept first (see
// KeepTopSet), the new one is kept in history/, and the copies onto the top are one action on
// drive A:, so a failure leaves the top set as it was, never a mixture. The oldest backups are
// pruned after a success. False, with the new history folder taken back, when a step failed.
bool WriteTopSet(const Files& from, Files& drive_a, SetKind kind, const std::string& stamp,
                 std::span<const std::string_view> names, CopyRule rule);

// At start, when the drive-A folder is there (it is never made here): an action there that a
// crash cut short is undone and what a crash left of a set being kept is removed, so that no
// set is ever found mixed.
Recovery RecoverDriveA(const Files& files, const std::filesystem::path& drive_a);

}  // namespace pk
