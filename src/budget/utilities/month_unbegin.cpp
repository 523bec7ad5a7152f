#include "budget/utilities/month_unbegin.h"

#include <string>

#include "basic/dates.h"
#include "basic/numbers.h"
#include "budget/books/month_unbegin.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

bool IsYes(Key k) {
  return !k.extended && (k.code == 'Y' || k.code == 'y');
}

bool AskTwice(Program& program, const std::string& name) {
  const State& s = program.state;
  Screen& screen = program.screen;
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(9, 21, "Apportioned funds for one month and any");
  screen.PrintAt(10, 21, "previous month's balance notations will");
  screen.PrintAt(11, 21, "be removed for the month of " + name + ".");
  screen.PrintAt(12, 21, "If any debits for this month exist they");
  screen.PrintAt(13, 21, "will have to be deleted before you will");
  screen.PrintAt(14, 21, "be able to begin " + name + " again.");
  screen.PrintAt(16, 26, "Do you wish to continue (y/N)?");
  if (!IsYes(program.console.GetKey())) return false;
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(16, 26, "     Are You Sure (y/N)?       ");
  return IsYes(program.console.GetKey());
}

}  // namespace

bool UnbeginMonth(Program& program) {
  State& s = program.state;
  const int month = RoundToInt(NumericValue(s.WorkingDate.substr(0, 2)));
  const std::string name = MonthName(month);
  Window window(program, 8, 17, 17, 63, s.BoxAttr[box_attr::kErrorScreen]);
  if (!AskTwice(program, name)) return false;
  switch (UnbeginMonth(program.files, s, month)) {
    case Unbegin::kDone:
      return true;
    case Unbegin::kCreditsOrTransfers:
      ShowMessage(program, "Credits and/or Transfers Exist!");
      break;
    case Unbegin::kLaterMonthBegun:
      ShowMessage(program, "A month past " + name + " has begun!");
      break;
    case Unbegin::kNotBegun:
      ShowMessage(program, "You have not begun " + name + "!");
      break;
  }
  return false;
}

}  // namespace pk
