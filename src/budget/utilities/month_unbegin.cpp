#include "budget/utilities/month_unbegin.h"

#include <string>

#include "basic/dates.h"
#include "basic/numbers.h"
#include "budget/balances/month_begin.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/month_index.h"
#include "budget/shell/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

constexpr int16_t kMarkedKey = 1232;  // no real date has it: sorted to the end and dropped

bool IsYes(Key k) {
  return !k.extended && (k.code == 'Y' || k.code == 'y');
}

// Transfers (sending + 100 x receiving) and income surpluses (4099) have keys above 40 that
// are not multiples of 100; debits and income shortfalls (40) do not block.
bool IsCreditOrTransferKey(int account_key) {
  return account_key > 40 && account_key % 100 != 0;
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

  // The index is sorted by date key: the month's entries and any later ones are at its end.
  const int first_key = month * 100;
  for (int i = s.DebitCount; i >= 1 && s.DebitIndex[i].date_key >= first_key; --i) {
    if (IsCreditOrTransferKey(s.DebitIndex[i].account_key)) {
      ShowMessage(program, "Credits and/or Transfers Exist!");
      return false;
    }
  }
  for (int i = 1; i <= s.DebitCount; ++i) {
    if (s.DebitIndex[i].date_key >= (month + 1) * 100) {
      ShowMessage(program, "A month past " + name + " has begun!");
      return false;
    }
  }

  int marked = 0;
  for (int i = s.DebitCount; i >= 1 && s.DebitIndex[i].date_key >= first_key; --i) {
    if (IsMonthBeginKey(s.DebitIndex[i].account_key)) {
      s.DebitIndex[i].date_key = kMarkedKey;
      ++marked;
    }
  }
  if (marked == 0) {
    ShowMessage(program, "You have not begun " + name + "!");
    return false;
  }

  // The index, the configuration and the balances change together or not at all.
  FileAction unbegin(program.files);
  SortDebitIndex(s);
  s.DebitCount = static_cast<int16_t>(s.DebitCount - marked);
  SaveDebitIndex(program);
  // A begun month with no CurrentMonth (files put together by hand) must not step below 0,
  // which the balances file cannot hold.
  if (s.CurrentMonth > 0) --s.CurrentMonth;
  SaveConfig(program);
  ApportionMonthFunds(s, -1);
  SaveBalances(program);
  return true;
}

}  // namespace pk
