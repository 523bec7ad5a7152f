#include "budget/ui/income_list.h"

#include <optional>

#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "platform/color_slots.h"

namespace pk {

void ShowIncomeList(Program& program, int mode) {
  const State& s = program.state;
  Screen& screen = program.screen;
  const int count = s.IncomeCount;
  if (count < 0 || count > kIncomeSlots) {
    throw BasicError(err::kSubscriptOutOfRange, "income count");
  }
  // Modes 2 and 4 draw and give the cells back at once: the screen stays as it was.
  const bool keep_screen = mode == 2 || mode == 4;
  std::optional<SavedRect> covered;
  if (keep_screen) covered = screen.Save(9, 7, count + 11, 27);

  screen.Frame(9, 9, count + 10, 27, s.BoxAttr[box_attr::kConfigList]);
  screen.BlankRect(10, 10, count + 9, 26, s.BoxAttr[box_attr::kConfigList]);
  if (keep_screen) {
    screen.Restore(*covered);
    return;
  }
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kHighlightBack]);
  screen.PrintAt(9, 13, "[ Incomes ]");
  screen.Color(s.ColorB[color_b::kListLine], s.ColorA[color_a::kHighlightBack]);
  for (int i = 1; i <= count; ++i) {
    screen.PrintAt(9 + i, 10, PlainTextInt(i) + " - " + FitField(s.Income(i).name, 10));
  }
}

}  // namespace pk
