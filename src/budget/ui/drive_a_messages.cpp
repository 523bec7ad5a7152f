#include "budget/ui/drive_a_messages.h"

#include "budget/ui/common_screens.h"

namespace pk {

namespace {

constexpr size_t kLineWidth = 37;  // the message box's free lines

std::string FolderLine(const Program& program) {
  return ShortenedPath(program.devices.drive_a().string(), kLineWidth);
}

}  // namespace

std::string ShortenedPath(const std::string& path, size_t width) {
  constexpr std::string_view kCut = "...";
  if (path.size() <= width) return path;
  return std::string(kCut) + path.substr(path.size() - (width - kCut.size()));
}

void ShowDriveANotReady(Program& program) {
  std::string why;
  switch (program.devices.DriveA()) {
    case DriveAState::kMissing:
      why = "This folder does not exist.";
      break;
    case DriveAState::kNotAFolder:
      why = "This is not a folder.";
      break;
    case DriveAState::kNoAccess:
      why = "This folder cannot be written.";
      break;
    case DriveAState::kReady:
      break;
  }
  ShowMessage(program, "Drive A: is not ready.", FolderLine(program), why);
}

std::optional<DriveA> OpenDriveA(Program& program) {
  if (program.devices.DriveReady() != 0) {
    ShowDriveANotReady(program);
    return std::nullopt;
  }
  const std::filesystem::path& dir = program.devices.drive_a();
  FolderLock lock = program.files.LockOther(dir, program.devices.settings().drive_a_wait);
  if (lock.failed()) {
    ShowMessage(program, "Drive A: is not ready.", FolderLine(program),
                "This folder cannot be locked.");
    return std::nullopt;
  }
  if (lock.busy()) {
    ShowMessage(program, "Drive A: is in use!", FolderLine(program),
                "Another PURSEKEEP is working there.");
    return std::nullopt;
  }
  Recovery recovery = Recovery::kNothing;
  Files files = program.files.At(dir, &recovery);
  if (recovery == Recovery::kSetAside) ShowDriveAJournalSetAside(program);
  return DriveA{std::move(lock), std::move(files)};
}

void ShowDriveAJournalSetAside(Program& program) {
  ShowMessage(program, "Drive A: journal kept as damaged.jnl");
}

void ShowDriveAFilesMissing(Program& program, const std::vector<std::string>& missing) {
  std::string files = "Missing:";
  for (size_t i = 0; i < missing.size(); ++i) {
    const std::string more = " and " + std::to_string(missing.size() - i) + " more";
    const std::string next = (i == 0 ? " " : ", ") + missing[i];
    const bool last = i + 1 == missing.size();
    if (files.size() + next.size() + (last ? 0 : more.size()) > kLineWidth) {
      files += more;
      break;
    }
    files += next;
  }
  ShowMessage(program, "One or more files missing.", FolderLine(program), files);
}

}  // namespace pk
