#include "budget/ui/memorize.h"

#include "budget/files/memos_file.h"
#include "platform/color_slots.h"

namespace pk {

void SaveMemos(Program& program) {
  WriteMemos(program.files, program.state);
  Screen& screen = program.screen;
  const SavedRect covered = screen.Save(18, 49, 21, 64);
  const int fg = screen.foreground(), bg = screen.background();
  const int row = screen.cursor_row(), col = screen.cursor_col();
  screen.Frame(18, 51, 20, 64, kWhiteOnRedAttr);
  screen.BlankRect(19, 52, 19, 63, kWhiteOnRedAttr);
  screen.Color(15, 4);
  screen.PrintAt(19, 53, "Memorized!");
  program.console.Pause(1000);
  screen.Restore(covered);
  // The form that memorized goes on with its own colours and cursor.
  screen.Color(fg, bg);
  screen.Locate(row, col);
}

}  // namespace pk
