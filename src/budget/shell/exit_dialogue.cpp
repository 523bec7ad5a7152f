#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "basic/error.h"
#include "budget/files/backup_sets.h"
#include "budget/files/file_names.h"
#include "budget/shell/shell_screens.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/drive_a_messages.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

[[noreturn]] void EndProgram(Program& program) {
  program.screen.Color(7, 0);
  program.screen.Clear();
  throw ProgramEnd(0);
}

void BlankInside(Program& program, int attr) {
  program.screen.BlankRect(10, 23, 13, 58, attr);
}

// Leaving without a backup: when the working files are not the set on drive A:, one line,
// shown once the screen is given back, says so and tells when and where the last backup is.
// Drive A: is only looked at here; a missing folder is not made.
std::string NoBackupLine(const Program& program) {
  const std::string folder = program.devices.drive_a().string();
  std::error_code ec;
  const bool there = std::filesystem::is_directory(program.devices.drive_a(), ec);
  if (!there && !program.devices.settings().drive_a_is_default)
    return "pursekep: no backup made; drive A: (" + folder +
           ") is not there, so the last backup could not be looked at";
  // Not Files::At, which would first undo an unfinished action there: this only reads.
  const Files drive_a(program.files.file_system(), program.devices.drive_a());
  const TopSet top = CompareWithTopSet(program.files, drive_a);
  switch (top.state) {
    case TopSetState::kSame:
      return {};
    case TopSetState::kNone:
      return "pursekep: no backup made, and there is none yet in " + folder;
    case TopSetState::kDiffers:
      return "pursekep: no backup made of the changed files; the last backup, of " + top.stamp +
             ", is in " + folder;
    case TopSetState::kUnreadable:
      break;
  }
  return "pursekep: no backup made; the last backup in " + folder + " could not be read";
}

}  // namespace

void ExitDialogue(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  Console& console = program.console;
  if (s.StartDrive == 65 || s.StartDrive == 66) EndProgram(program);

  ShowFooter(program, " <ESC> =  Return to Main Menu ");
  Window window(program, 9, 22, 14, 59, s.BoxAttr[box_attr::kAlert]);
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(10, 27, "Do you want to backup working");
  screen.PrintAt(11, 27, "files before exiting?");
  screen.PrintAt(13, 32, "Press (y)es or (N)o");
  const int answer = console.GetKey().code;
  if (answer == key::kEsc) return;
  if (answer != 'Y' && answer != 'y') {
    program.farewell = NoBackupLine(program);
    EndProgram(program);
  }

  BlankInside(program, s.BoxAttr[box_attr::kErrorScreen]);
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(10, 25, "Place disk to receive the backup");
  screen.PrintAt(11, 25, "files in Drive A:");
  screen.PrintAt(13, 28, "(Press any key when ready)");
  if (console.GetKey().code == key::kEsc) return;

  BlankInside(program, s.BoxAttr[box_attr::kAlert]);
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(10, 26, "Making a backup of all working");
  screen.PrintAt(11, 26, "files onto the disk in drive A:");
  screen.PrintAt(13, 35, "Please Wait!");
  // Every file is tried; one that could not be copied means there is no backup to rely on,
  // and the user is told so rather than shown "Backup Completed!". A backup cut short leaves
  // the older backup on drive A: whole, and the set it replaces stays in drive A:'s history:
  // a year's archive is never written over by the next backup.
  {
    std::optional<DriveA> drive_a = OpenDriveA(program);
    if (!drive_a) return;
    if (!WriteTopSet(program.files, drive_a->files, SetKind::kBackup, SetStamp(program.devices),
                     kSetFiles, CopyRule::kTryEvery)) {
      ShowMessage(program, "Backup to drive A: failed!");
      return;
    }
  }

  BlankInside(program, s.BoxAttr[box_attr::kAlert]);
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(10, 28, "$ $ $ $ $ $ $ $ $ $ $ $ $");
  screen.PrintAt(12, 32, "Backup Completed!");
  screen.PrintAt(13, 29, "(Press any key to Exit)");
  if (console.GetKey().code == key::kEsc) return;
  EndProgram(program);
}

}  // namespace pk
