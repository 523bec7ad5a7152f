#include "budget/utilities/resets.h"

#include "budget/books/data_reset.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

bool IsYes(Key k) {
  return !k.extended && (k.code == 'Y' || k.code == 'y');
}

// The two warnings of the interactive reset, in the open window. True when both were
// answered yes.
bool UserConfirms(Program& program) {
  State& s = program.state;
  Screen& screen = program.screen;
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(9, 22, "You have elected to reset the program");
  screen.PrintAt(10, 22, "Configuration and Data Files.  All of");
  screen.PrintAt(11, 22, "your created files will be lost!");
  screen.PrintAt(13, 26, "Do you wish to continue (y/N)?");
  if (!IsYes(program.console.GetKey())) return false;
  screen.PrintAt(9, 22, " This is a DRASTIC action.  All the   ");
  screen.PrintAt(10, 22, " credits and debits entries you have  ");
  screen.PrintAt(11, 22, " entered will be lost!                ");
  screen.PrintAt(13, 26, "     Are You Sure (y/N)?       ");
  return IsYes(program.console.GetKey());
}

}  // namespace

bool ResetConfigData(Program& program) {
  Window window(program, 8, 17, 14, 63, program.state.BoxAttr[box_attr::kErrorScreen]);
  if (!UserConfirms(program)) return false;
  // The interactive reset rewrites every file as one action: cut short, it leaves them all
  // as they were, and the tables in memory go back with them, so the program goes on with
  // what its files hold.
  const State before = program.state;
  try {
    FileAction action(program.files);
    ResetDataFiles(program.files, program.state, program.devices.DisplayType());
  } catch (...) {
    program.state = before;
    throw;
  }
  return true;
}

}  // namespace pk
