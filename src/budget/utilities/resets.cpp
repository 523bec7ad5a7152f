#include "budget/utilities/resets.h"

#include "basic/error.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/file_names.h"
#include "budget/files/memos_file.h"
#include "budget/files/month_index.h"
#include "budget/shell/common_screens.h"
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

void EmptyMemos(State& s) {
  for (int i = 1; i < kAccountSlots; ++i) {
    s.MemoPayee[i].clear();
    s.MemoItem[i].clear();
    s.MemoAmount[i] = 0;
  }
  for (int j = 1; j <= kIncomeSlots; ++j) {
    s.MemoFrom[j].clear();
    s.MemoCreditItem[j].clear();
    s.MemoCreditAmount[j] = 0;
  }
}

// Steps 3 on of the reset: the defaults, the configuration and every data file.
void ResetEverything(Program& program) {
  SetDefaultTables(program);
  SaveConfig(program);
  // A file already missing is passed over; one that stays (write-protected) must not
  // survive a reset that says it emptied it.
  for (std::string_view name :
       {kCreditsFile, kCreditIndexFile, kDebitsFile, kDebitIndexFile, kMemosFile})
    if (!program.files.Delete(name) && program.files.Exists(name))
      throw BasicError(err::kPathFileAccess, "cannot delete " + std::string(name));
  program.files.OpenRecords(kCreditsFile).Close();
  program.files.OpenRecords(kDebitsFile).Close();
  SaveCreditIndex(program);
  SaveDebitIndex(program);
  WriteMemos(program);
  SaveBalances(program);
}

}  // namespace

void SetDefaultTables(Program& program) {
  State& s = program.state;
  const int type = program.devices.DisplayType();
  s.DisplayMode = (type == -1 || type == 1 || type == 2 || type == 3) ? 1 : 0;
  const std::string blank_name(10, ' ');
  for (int i = 1; i < kAccountSlots; ++i) {
    s.AccountName[i] = i == 1 ? "Misc.     " : blank_name;
    s.AccountType[i] = "EV";
    s.AccountBudget[i] = 0;
    s.Balance[i] = 0;
  }
  for (int j = 1; j <= kIncomeSlots; ++j) {
    s.IncomeName[j] = j == 1 ? "Income    " : blank_name;
    s.IncomeType[j] = "IX";
    s.IncomeAmount[j] = 0;
  }
  s.AccountCount = 1;
  s.IncomeCount = 1;
  s.MonthlyIncome = 0;
  s.ExpendableAmount = 0;
  s.ExpendableBalance = 0;
  s.CurrentMonth = 0;
  s.DebitCount = 0;
  s.CreditCount = 0;
  EmptyMemos(s);
}

bool ResetConfigData(Program& program) {
  Window window(program, 8, 17, 14, 63, program.state.BoxAttr[box_attr::kErrorScreen]);
  if (!UserConfirms(program)) return false;
  // The interactive reset rewrites every file as one action: cut short, it leaves them all
  // as they were, and the tables in memory go back with them, so the program goes on with
  // what its files hold.
  const State before = program.state;
  try {
    FileAction action(program.files);
    ResetEverything(program);
  } catch (...) {
    program.state = before;
    throw;
  }
  return true;
}

void ResetBalances(Program& program) {
  State& s = program.state;
  for (int i = 1; i < kAccountSlots; ++i) s.Balance[i] = 0;
  s.ExpendableBalance = 0;
  SaveBalances(program);
}

}  // namespace pk
