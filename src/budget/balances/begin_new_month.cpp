#include "budget/balances/begin_new_month.h"

#include "basic/dates.h"
#include "basic/numbers.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/posting_notices.h"
#include "platform/color_slots.h"

namespace pk {

void BeginNewMonth(Program& program, int& pending_month) {
  State& s = program.state;
  if (s.CurrentMonth == 12) {
    ShowMessage(program, "You must end year after December!");
    return;
  }
  const int month = IntegerValue(s.WorkingDate.substr(0, 2));
  const std::string name = MonthName(month);

  // The index is sorted by date key: walk back over the entries of this month and later.
  const int first_key = month * 100;
  for (int i = s.DebitIndex.count; i >= 1 && s.DebitIndex[i].date_key >= first_key; --i) {
    if (s.DebitIndex[i].account_key == kBeginMarkerKey) {
      ShowMessage(program, "You Cannot Begin " + name + " Again!");
      return;
    }
  }
  for (int i = s.DebitIndex.count; i >= 1 && s.DebitIndex[i].date_key >= first_key; --i) {
    if (s.DebitIndex[i].date_key > first_key) {
      ShowMessage(program, name + " debits must be deleted!");
      return;
    }
  }

  for (int slot = 1; slot < kAccountSlots; ++slot)
    s.Account(slot).carried_balance = s.Account(slot).balance;
  s.Account(kAccountSlots).carried_balance = s.ExpendableBalance;

  Window box(program, 7, 20, 13, 61, s.BoxAttr[box_attr::kErrorScreen]);
  Screen& screen = program.screen;
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(8, 27, "You about to begin " + name + ".");
  screen.PrintAt(10, 23, "Funds will be added to all Accounts.");
  screen.PrintAt(12, 26, "Do you wish to continue (y/N)?");
  const Key answer = program.console.GetKey();
  if (!answer.extended && (answer.code == 'Y' || answer.code == 'y')) {
    pending_month = month;
    ApportionMonthFunds(s, 1);
  }
}

bool WritePreviousMonthNotations(Program& program, int month) {
  const MonthBeginPosting posting =
      WritePreviousMonthNotations(program.files, program.state, month);
  ShowPostingRefusal(program, posting.refusal);
  return posting.begun;
}

}  // namespace pk
