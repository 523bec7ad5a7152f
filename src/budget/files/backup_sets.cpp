#include "budget/files/backup_sets.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>

#include "basic/error.h"
#include "platform/file_ops.h"

namespace pk {

namespace fs = std::filesystem;

namespace {

// Tried in turn by ParseSetName; a kind left out here would hide its folders from KeptSets, and so
// from the numbering and the pruning.
constexpr SetKind kKinds[] = {SetKind::kBackup, SetKind::kYearEnd, SetKind::kBeforeRestore,
                              SetKind::kEarlier};

// Must keep the shape that IsStamp tests, or sets would be written and not found again.
std::string StampOf(const std::tm& t) {
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H.%M", &t);
  return text;
}

// "dddd-dd-dd dd.dd"
bool IsStamp(std::string_view text) {
  static constexpr std::string_view kShape = "0000-00-00 00.00";
  if (text.size() != kShape.size()) return false;
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    // A 0 in the shape wants a digit and any other character wants itself. Ranges are not tested,
    // so a month 13 passes.
    if ((kShape[i] == '0') != digit || (!digit && text[i] != kShape[i])) return false;
  }
  return true;
}

std::optional<KeptSet> ParseSetName(const std::string& name) {
  // Sixteen characters of stamp, a space and at least one of the kind make 18. The size test comes
  // first so that the later accesses stay inside the name.
  if (name.size() < 18 || !IsStamp(std::string_view(name).substr(0, 16)) || name[16] != ' ')
    return std::nullopt;
  const std::string_view rest = std::string_view(name).substr(17);
  for (SetKind kind : kKinds) {
    const std::string_view kind_name = SetKindName(kind);
    if (rest.substr(0, kind_name.size()) != kind_name) continue;
    const std::string_view tail = rest.substr(kind_name.size());
    int number = 1;
    if (!tail.empty()) {
      // After the kind only a space and a number without a leading zero is accepted, the form
      // KeepSet writes: " 2" gives 2, while " 1" and " 02" make no set. At most five digits are
      // taken, which keeps the number within an int.
      if (tail.size() < 2 || tail[0] != ' ' || tail.size() > 6 || tail[1] == '0') continue;
      number = 0;
      for (char c : tail.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        number = number * 10 + (c - '0');
      }
      if (number < 2) continue;
    }
    return KeptSet{name, name.substr(0, 16), kind, number};
  }
  return std::nullopt;
}

fs::path HistoryOf(const Files& drive_a) {
  return drive_a.dir() / std::string(kHistoryFolder);
}

// The history folder, made when missing.
void MakeHistory(const Files& drive_a) {
  FileSystem& file_system = drive_a.file_system();
  const fs::path history = HistoryOf(drive_a);
  struct stat st {};
  if (file_system.Stat(history, &st) == 0) {
    if (!S_ISDIR(st.st_mode)) FailWith(ENOTDIR, std::string(kHistoryFolder));
    return;
  }
  // EEXIST is let through, as the folder may have been made since the Stat above.
  if (file_system.Mkdir(history, 0777) != 0 && errno != EEXIST)
    FailWith(errno, std::string(kHistoryFolder));
  FileOps(file_system, drive_a.dir()).SyncFolder();
}

// Presence is compared before contents, and a file missing on both sides counts as equal.
bool SameFiles(const Files& a, const Files& b, const std::vector<std::string_view>& names) {
  for (std::string_view name : names) {
    if (a.Exists(name) != b.Exists(name)) return false;
    if (a.Exists(name) && a.ReadAll(name, kMaxFileSize) != b.ReadAll(name, kMaxFileSize))
      return false;
  }
  return true;
}

// The files of the set at the top of drive A: that are there.
std::vector<std::string_view> TopSetFiles(const Files& drive_a) {
  std::vector<std::string_view> present;
  for (std::string_view name : kSetFiles)
    if (drive_a.Exists(name)) present.push_back(name);
  return present;
}

// The stamp of the newest of these files, for a set that no folder of history/ names.
std::string NewestFileStamp(const Files& drive_a, const std::vector<std::string_view>& names) {
  std::time_t newest = 0;
  for (std::string_view name : names) {
    struct stat st {};
    if (drive_a.file_system().Stat(drive_a.Resolve(name), &st) == 0)
      newest = std::max(newest, st.st_mtime);
  }
  std::tm local{};
  localtime_r(&newest, &local);
  return StampOf(local);
}

// The newest folder of history/ that holds the top set byte for byte (raises when a file
// cannot be read).
std::optional<KeptSet> HistorySetHolding(const Files& drive_a) {
  const std::vector<std::string_view> all(kSetFiles.begin(), kSetFiles.end());
  const std::vector<KeptSet> sets = KeptSets(drive_a);
  for (auto set = sets.rbegin(); set != sets.rend(); ++set)
    if (SameFiles(drive_a, drive_a.At(HistoryOf(drive_a) / set->name), all)) return *set;
  return std::nullopt;
}

}  // namespace

std::string_view SetKindName(SetKind kind) {
  switch (kind) {
    case SetKind::kBackup:
      return "backup";
    case SetKind::kYearEnd:
      return "year-end";
    case SetKind::kBeforeRestore:
      return "before restore";
    case SetKind::kEarlier:
      return "earlier";
  }
  return "backup";
}

std::string SetStamp(const Devices& devices) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string date = devices.SystemDate();  // MM-DD-YYYY
  const auto number = [&](size_t at, size_t length) {
    int value = 0;
    for (char c : date.substr(at, length)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  // The size test must come first, because substr throws when its start lies past the end.
  // "12-20-2026" gives year 126, month 11 and day 20, as std::tm counts years from 1900 and months
  // from 0. A date that fails the test leaves the clock's own date in place.
  if (date.size() == 10 && number(0, 2) > 0 && number(3, 2) > 0 && number(6, 4) > 0) {
    local.tm_year = number(6, 4) - 1900;
    local.tm_mon = number(0, 2) - 1;
    local.tm_mday = number(3, 2);
  }
  return StampOf(local);
}

std::vector<KeptSet> KeptSets(const Files& drive_a) {
  std::vector<KeptSet> sets;
  const fs::path history = HistoryOf(drive_a);
  for (const std::string& name : drive_a.file_system().List(history)) {
    struct stat st {};
    if (drive_a.file_system().Stat(history / name, &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    if (auto set = ParseSetName(name)) sets.push_back(std::move(*set));
  }
  // Text order is time order here, since the stamp has a fixed width and runs from year to minute.
  // The number is compared as an int, so 10 follows 9.
  std::sort(sets.begin(), sets.end(), [](const KeptSet& a, const KeptSet& b) {
    return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
  });
  return sets;
}

std::string KeepSet(const Files& from, const Files& drive_a, SetKind kind, const std::string& stamp,
                    bool whole) {
  FileSystem& file_system = drive_a.file_system();
  const fs::path history = HistoryOf(drive_a);
  const FileOps ops(file_system, history);
  fs::path temporary;
  try {
    MakeHistory(drive_a);
    temporary = history / FileOps::TemporaryName("new");
    if (file_system.Mkdir(temporary, 0777) != 0) FailWith(errno, std::string(kHistoryFolder));
    const Files set = drive_a.At(temporary);
    for (std::string_view name : kSetFiles) {
      if (!whole && !from.Exists(name)) continue;
      if (from.CopyTo(name, set, name) != 0) throw BasicError(err::kPathFileAccess, "copy failed");
    }
    // The sets of one minute are numbered in the order they were made, whatever their kind,
    // so that the names keep that order: "<stamp> <kind>", then "<stamp> <kind> 2", ...
    int number = 1;
    // One above the highest number of this stamp, not a count of the sets, so that a gap left by a
    // deleted set does no harm: with only number 3 left, the next is 4.
    for (const KeptSet& set : KeptSets(drive_a))
      if (set.stamp == stamp) number = std::max(number, set.number + 1);
    std::string name = stamp + " " + std::string(SetKindName(kind));
    if (number > 1) name += " " + std::to_string(number);
    struct stat st {};
    // KeptSets passes over anything that is not a folder, so a plain file may still hold the new
    // name.
    if (file_system.Stat(history / name, &st) == 0) FailWith(EEXIST, name);
    if (file_system.Rename(temporary, history / name) != 0) FailWith(errno, name);
    temporary.clear();
    ops.SyncFolder();
    return name;
  } catch (const BasicError&) {
    if (!temporary.empty()) {
      try {
        ops.RemoveTree(temporary, std::string(kHistoryFolder));
      } catch (const BasicError&) {
        // Left for the next start, which removes it.
      }
    }
    return {};
  }
}

bool KeepTopSet(const Files& drive_a) {
  const std::vector<std::string_view> present = TopSetFiles(drive_a);
  if (present.empty()) return true;
  try {
    if (HistorySetHolding(drive_a)) return true;
  } catch (const BasicError&) {
    // A kept set that cannot be read holds nothing to rely on: the top set is kept anew.
  }
  return !KeepSet(drive_a, drive_a, SetKind::kEarlier, NewestFileStamp(drive_a, present), false)
              .empty();
}

TopSet CompareWithTopSet(const Files& working, const Files& drive_a) {
  std::error_code ec;
  if (!fs::is_directory(drive_a.dir(), ec)) return {};
  const std::vector<std::string_view> present = TopSetFiles(drive_a);
  if (present.empty()) return {};
  try {
    const std::vector<std::string_view> all(kSetFiles.begin(), kSetFiles.end());
    const TopSetState state =
        SameFiles(working, drive_a, all) ? TopSetState::kSame : TopSetState::kDiffers;
    const std::optional<KeptSet> kept = HistorySetHolding(drive_a);
    return {state, kept ? kept->stamp : NewestFileStamp(drive_a, present)};
  } catch (const BasicError&) {
    return {TopSetState::kUnreadable, {}};
  }
}

void DropSet(const Files& drive_a, const std::string& name) {
  const fs::path history = HistoryOf(drive_a);
  const FileOps ops(drive_a.file_system(), history);
  // Renamed out of the sets first (one step), so that a crash never leaves half a set.
  const fs::path doomed = history / FileOps::TemporaryName("old");
  // When the rename fails, the set stays complete under its own name.
  if (drive_a.file_system().Rename(history / name, doomed) != 0) return;
  try {
    ops.SyncFolder();
    ops.RemoveTree(doomed, name);
  } catch (const BasicError&) {
    // The next start removes what is left.
  }
}

void PruneBackups(const Files& drive_a) {
  std::vector<KeptSet> backups;
  for (KeptSet& set : KeptSets(drive_a))
    if (set.kind == SetKind::kBackup || set.kind == SetKind::kBeforeRestore)
      backups.push_back(std::move(set));
  if (backups.size() <= kKeptBackups) return;
  // The oldest come first, so the front of the list goes: of 12 sets, indexes 0 and 1 are dropped
  // and the last 10 stay.
  for (size_t i = 0; i + kKeptBackups < backups.size(); ++i) DropSet(drive_a, backups[i].name);
}

bool WriteTopSet(const Files& from, Files& drive_a, SetKind kind, const std::string& stamp,
                 std::span<const std::string_view> names, CopyRule rule) {
  // Carries failures that the steps below report by return value to the one handler that takes the
  // new folder back.
  struct Failed {};
  std::string kept;
  try {
    if (!KeepTopSet(drive_a)) throw Failed{};
    kept = KeepSet(from, drive_a, kind, stamp);
    if (kept.empty()) throw Failed{};
    // Leaving this block by the throw undoes the copies made so far.
    FileAction copies(drive_a);
    bool copied = true;
    for (std::string_view name : names) {
      // The copy stands before the && so that it runs even after an earlier failure; the other way
      // round, kTryEvery would skip the remaining files.
      copied = from.CopyTo(name, drive_a, name) == 0 && copied;
      if (!copied && rule == CopyRule::kStopAtFirst) break;
    }
    if (!copied) throw Failed{};
  } catch (const Failed&) {
    // The FileAction is already destroyed when this handler runs, so the top is dealt with before
    // the new folder goes.
    if (!kept.empty()) DropSet(drive_a, kept);
    return false;
  }
  // Pruning waits until the copies have succeeded, so that a failed backup does not cost an older
  // one.
  PruneBackups(drive_a);
  return true;
}

Recovery RecoverDriveA(const Files& files, const fs::path& drive_a) {
  // Only a drive-A folder that is there (a medium mounted, the default folder made by an
  // earlier use) has anything to recover; none is made for it.
  std::error_code ec;
  if (!fs::is_directory(drive_a, ec)) return Recovery::kNothing;
  // Another program writing there now holds drive A:: its journal and temporaries are its
  // work in progress, not what a crash left.
  const FolderLock lock = files.LockOther(drive_a, std::chrono::milliseconds(0));
  if (lock.busy() || lock.failed()) return Recovery::kNothing;
  // Drive A: is not the working folder: a journal there that cannot be undone now stays, and
  // is undone at its next use.
  Recovery recovery = Recovery::kNothing;
  const Files top = files.At(drive_a, &recovery);
  struct stat st {};
  if (files.file_system().Stat(HistoryOf(top), &st) == 0 && S_ISDIR(st.st_mode))
    top.At(HistoryOf(top));
  return recovery;
}

}  // namespace pk
