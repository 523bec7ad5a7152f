#include "budget/books/data_reset.h"

#include "basic/error.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/file_names.h"
#include "budget/files/memos_file.h"
#include "budget/files/month_index.h"

namespace pk {

namespace {

void EmptyMemos(State& s) {
  for (int i = 1; i < kAccountSlots; ++i) {
    s.Account(i).memo.payee.clear();
    s.Account(i).memo.item.clear();
    s.Account(i).memo.amount = 0;
  }
  for (int j = 1; j <= kIncomeSlots; ++j) {
    s.Income(j).memo.payee.clear();
    s.Income(j).memo.item.clear();
    s.Income(j).memo.amount = 0;
  }
}

}  // namespace

void ResetDataFiles(Files& files, State& state, int display_type) {
  SetDefaultTables(state, display_type);
  SaveConfig(files, state);
  // A file already missing is passed over; one that stays (write-protected) must not
  // survive a reset that says it emptied it.
  for (std::string_view name :
       {kCreditsFile, kCreditIndexFile, kDebitsFile, kDebitIndexFile, kMemosFile})
    if (!files.Delete(name) && files.Exists(name))
      throw BasicError(err::kPathFileAccess, "cannot delete " + std::string(name));
  files.OpenRecords(kCreditsFile).Close();
  files.OpenRecords(kDebitsFile).Close();
  SaveCreditIndex(files, state);
  SaveDebitIndex(files, state);
  WriteMemos(files, state);
  SaveBalances(files, state);
}

void SetDefaultTables(State& s, int display_type) {
  const int type = display_type;
  s.DisplayMode = (type == -1 || type == 1 || type == 2 || type == 3) ? 1 : 0;
  const std::string blank_name(10, ' ');
  for (int i = 1; i < kAccountSlots; ++i) {
    s.Account(i).name = i == 1 ? "Misc.     " : blank_name;
    s.Account(i).SetType(AccountType::kMonthlyVariable);
    s.Account(i).budget = 0;
    s.Account(i).balance = 0;
  }
  for (int j = 1; j <= kIncomeSlots; ++j) {
    s.Income(j).name = j == 1 ? "Income    " : blank_name;
    s.Income(j).SetType(IncomeType::kUnscheduled);
    s.Income(j).amount = 0;
  }
  s.AccountCount = 1;
  s.IncomeCount = 1;
  s.MonthlyIncome = 0;
  s.ExpendableAmount = 0;
  s.ExpendableBalance = 0;
  s.CurrentMonth = 0;
  s.DebitIndex.count = 0;
  s.CreditIndex.count = 0;
  EmptyMemos(s);
}

void ResetBalances(Files& files, State& s) {
  for (int i = 1; i < kAccountSlots; ++i) s.Account(i).balance = 0;
  s.ExpendableBalance = 0;
  SaveBalances(files, s);
}

}  // namespace pk
