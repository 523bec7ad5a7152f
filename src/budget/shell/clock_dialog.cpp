#include "basic/dates.h"
#include "basic/error.h"
#include "basic/text.h"
#include "budget/shell/shell_screens.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"
#include "platform/field_editor.h"

namespace pk {

void ClockDialog(Program& program) {
  State& s = program.state;
  Screen& screen = program.screen;
  screen.Clear();
  screen.Frame(8, 15, 13, 64, s.BoxAttr[box_attr::kForm]);
  screen.BlankRect(9, 16, 12, 63, s.BoxAttr[box_attr::kForm]);
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kLabelBack]);
  screen.PrintAt(9, 18, "PURSEKEEP requires that the system clock be");
  screen.PrintAt(10, 18, "correct.  An error in your system clock has");
  screen.PrintAt(11, 18, "been detected.  Please set the correct month");
  screen.PrintAt(12, 18, "and day (Example: 10/25)");

  // The prompt ends in column 41, which leaves one blank before the field.
  constexpr int kRow = 12, kCol = 43;
  std::string field(5, ' ');
  screen.Color(s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal]);
  screen.PrintAt(kRow, kCol, field);
  for (;;) {
    const Key k =
        program.editor.Edit(field, kRow, kCol, s.BoxAttr[box_attr::kField], edit_mode::kUpper);
    if (k.code == key::kEsc) {
      screen.Color(7, 0);
      screen.Clear();
      throw ProgramEnd(0);
    }
    std::string date;
    // A blank field or one with a percent sign skips the conversion and leaves date empty, which
    // counts as refused.
    if (!IsBlank(field) && field.find('%') == std::string::npos) date = NormalizeDate(field);
    if (!date.empty() && !IsBlank(date)) {
      s.WorkingDate = date;
      return;
    }
    ShowInvalidEntry(program);
    field.assign(5, ' ');
    screen.Color(s.ColorA[color_a::kHighlightBack], s.ColorB[color_b::kNormal]);
    screen.PrintAt(kRow, kCol, field);
  }
}

}  // namespace pk
