// The drive A: message boxes, each with the lines that say which folder (and which files) it
// means: drive A: is a folder here, and a user who sees "not ready" must be able to tell which
// one and why. And drive A: made ready for a backup, an end of year or a restore.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "budget/ui/program.h"

namespace pk {

// Drive A: while a program writes to it or restores from it: locked against every other
// PURSEKEEP, and an action there that a crash cut short undone.
struct DriveA {
  FolderLock lock;
  Files files;
};
// Drive A: ready, locked and recovered; none, after the box that says why ("Drive A: is not
// ready.", also when it cannot be locked; or in use by another PURSEKEEP that kept it for
// longer than the wait). A journal
// there that had to be put aside is told of by its box, and the work goes on.
std::optional<DriveA> OpenDriveA(Program& program);

// "Drive A: is not ready." with the folder and what is wrong with it.
void ShowDriveANotReady(Program& program);
// "One or more files missing." with the folder and the files that could not be copied.
void ShowDriveAFilesMissing(Program& program, const std::vector<std::string>& missing);

// "Drive A: journal kept as damaged.jnl": an undo journal on drive A: failed its checks and
// was put aside, nothing of it applied.
void ShowDriveAJournalSetAside(Program& program);

// A path cut to width by dropping its beginning ("..." stands for it).
std::string ShortenedPath(const std::string& path, size_t width);

}  // namespace pk
