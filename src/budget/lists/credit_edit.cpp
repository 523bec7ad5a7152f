#include "budget/lists/credit_edit.h"

#include <array>
#include <cmath>
#include <string>

#include "basic/amount_format.h"
#include "basic/dates.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/balances_file.h"
#include "budget/files/file_names.h"
#include "budget/files/month_index.h"
#include "budget/files/transaction_record.h"
#include "budget/lists/entry_choice.h"
#include "budget/model/money_rules.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/entry_fields.h"
#include "budget/ui/field_cycle.h"
#include "budget/ui/income_list.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

enum Field { kDate, kFrom, kItem, kAmount, kIncome };
constexpr std::array<FieldSpec, 5> kFields = {{{"      Date", 5, field_mode::kText},
                                               {"     Payee", 25, field_mode::kText},
                                               {"      Item", 18, field_mode::kText},
                                               {"    Amount", 8, field_mode::kAmount},
                                               {" Income No.", 1, field_mode::kNumber}}};
constexpr FieldLayout kLayout = {8, 32, 44};
constexpr CycleRules kRules = {.wrap = true, .f9_to_last = false};
// Record numbers are kept in 16-bit index entries.
constexpr int32_t kMaxRecords = 32767;

// The Expendable balance after a deposit of `amount` on `income` is taken back (sign -1) or
// made (sign +1): an unscheduled income moves its whole amount, a scheduled one its
// difference from the budgeted amount.
float Deposit(const State& s, float balance, float amount, int income, int sign) {
  const int i = CheckedIncomeNumber(income);
  const double moved = double{amount} - BudgetedDeposit(s.Income(i));
  return ToSingle(double{balance} + sign * moved);
}

class CreditEdit {
 public:
  CreditEdit(Program& program, ListPage& page, RecordFile& credits)
      : program_(program),
        s_(program.state),
        page_(page),
        credits_(credits),
        cycle_(kFields, kLayout, kRules) {}
  void Run();

 private:
  std::string& Text(int field) { return cycle_.Text(field); }
  int RowOf(int field) const { return cycle_.RowOf(field); }
  size_t Width(int field) const { return static_cast<size_t>(cycle_.width(field)); }
  const PageRow& Chosen() const { return page_.rows[static_cast<size_t>(row_ - kFirstListRow)]; }
  bool Protected();
  void Remove();
  void EditForm();
  void DrawForm();
  bool CheckField(int field);
  bool CheckDate();
  bool CheckAmount();
  bool CheckIncome();
  void Save(bool removal);
  void AppendNotation(float change, const std::string& date_text);

  Program& program_;
  State& s_;
  ListPage& page_;
  RecordFile& credits_;
  int last_row_ = 0;
  int row_ = 0;
  FieldCycle cycle_;
  float old_amount_ = 0;
  int old_income_ = 0;
  float opened_balance_ = 0;  // ExpendableBalance when the screen opened
};

void CreditEdit::Run() {
  opened_balance_ = s_.ExpendableBalance;
  last_row_ = LastUsedRow(s_.CreditIndex.count);
  ShowTitle(program_, " Choose Credit Entry to Edit ");
  ShowFooter(program_, std::string(" Select Line with ") + char{24} + char{25} +
                           " and Press: <ENTER> to Edit   <Del> to Remove ");
  const EntryChoice choice = ChooseEntryLine(program_, page_, last_row_, false);
  row_ = choice.row;
  if (choice.action != EntryAction::kLeave && !Protected()) {
    const PageRow& r = Chosen();
    old_amount_ = ToSingle(NumericValue(r.amount));
    old_income_ = RoundToInt(NumericValue(r.account));
    if (choice.action == EntryAction::kRemove)
      Remove();
    else
      EditForm();
  }
  LeaveEntryScreen(program_, row_, last_row_);
}

bool CreditEdit::Protected() {
  const PageRow& r = Chosen();
  if (IsNotationId(r.id) || (!r.id.empty() && r.id[0] == '\0')) {
    ShowMessage(program_, "This item cannot be edited!");
    return true;
  }
  if (MonthOf(r.date) < s_.CurrentMonth) {
    ShowMessage(program_, "This item can no longer be edited!");
    return true;
  }
  return false;
}

void CreditEdit::Remove() {
  const std::array<std::string, 4> lines = {"You have elected to remove this Credit.",
                                            "It will be deleted and, if required,",
                                            "the Expendable Acct. will be corrected.", ""};
  if (!ConfirmRemoval(program_, row_, lines, 21)) return;
  Save(true);
}

void CreditEdit::DrawForm() {
  Screen& screen = program_.screen;
  screen.Frame(7, 30, 17, 70, s_.BoxAttr[box_attr::kForm]);
  screen.BlankRect(8, 31, 16, 69, s_.BoxAttr[box_attr::kForm]);
  ShowIncomeList(program_, 1);
  cycle_.DrawLabels(program_);
  for (int f = kDate; f <= kIncome; ++f) {
    const std::string shown =
        f == kAmount ? FormatAmount("$####.##", NumericValue(Text(f))) : Text(f);
    PrintField(program_, RowOf(f), cycle_.field_col(), shown);
  }
  ShowTitle(program_, " Edit Credit Entry ");
  ShowFooter(program_, "  <F10> = Save       <ESC> = Exit  ");
}

// F10 saves; Esc leaves without writing. The screen under the form comes back either way.
void CreditEdit::EditForm() {
  const PageRow& r = Chosen();
  Text(kDate) = FitField(r.date, Width(kDate));
  Text(kFrom) = FitField(r.payee, Width(kFrom));
  Text(kItem) = FitField(r.item, Width(kItem));
  Text(kAmount) = FitField(r.amount, Width(kAmount));
  Text(kIncome) = FitField(r.account, Width(kIncome));

  ScreenKeeper keeper(program_.screen);
  DrawForm();
  for (;;) {
    const Key k = cycle_.Edit(program_);
    if (!k.extended && k.code == key::kEsc) return;
    if (!CheckField(cycle_.field())) {
      SetFieldColours(program_);
      continue;
    }
    if (cycle_.Move(k)) continue;
    if (k.code == key::kF10) {
      Save(false);
      return;
    }
  }
}

bool CreditEdit::CheckField(int field) {
  switch (field) {
    case kDate:
      return CheckDate();
    case kAmount:
      return CheckAmount();
    case kIncome:
      return CheckIncome();
    default:
      return true;  // from and item take any text
  }
}

// A deposit may move to an earlier month but not to one not yet begun. A typed date does not
// become the working date.
bool CreditEdit::CheckDate() {
  std::string& date = Text(kDate);
  const auto refuse = [&] {
    date = std::string(Width(kDate), ' ');
    return false;
  };
  if (date.find('%') != std::string::npos) {
    ShowInvalidEntry(program_);
    return refuse();
  }
  if (IsBlank(date)) {
    date = FitField(s_.WorkingDate, Width(kDate));
  } else {
    const std::string normal = NormalizeDate(date);
    if (IsBlank(normal)) {
      ShowInvalidEntry(program_);
      return refuse();
    }
    date = FitField(normal, Width(kDate));
  }
  if (MonthOf(date) > s_.CurrentMonth) {
    program_.console.Pause(1000);
    ShowMessage(program_, "This month has not been begun!");
    return refuse();
  }
  PrintField(program_, RowOf(kDate), cycle_.field_col(), date);
  return true;
}

bool CreditEdit::CheckAmount() {
  std::string& amount = Text(kAmount);
  if (amount.find('%') != std::string::npos) amount = "99999999";
  const double value = NumericValue(amount);
  if (value > 9999.99 || value < 0.01) {
    ShowInvalidEntry(program_);
    amount = std::string(8, ' ');
    return false;
  }
  PrintField(program_, RowOf(kAmount), cycle_.field_col(), FormatAmount("$####.##", value));
  return true;
}

bool CreditEdit::CheckIncome() {
  std::string& income = Text(kIncome);
  const int n = RoundToInt(NumericValue(income));
  if (n < 1 || n > s_.IncomeCount || n > kIncomeSlots || IsDeleted(s_.Income(n).name)) {
    ShowInvalidEntry(program_);
    income = " ";
    return false;
  }
  return true;
}

// The "Credit Correction" notation of a net change of the Expendable balance, dated StartDate.
void CreditEdit::AppendNotation(float change, const std::string& date_text) {
  const bool raised = change > 0;
  const TransactionRecord notation{raised ? "99" : "00",
                                   entry_id::kNotation,
                                   s_.StartDate,
                                   "Credit of " + date_text,
                                   "Credit Correction",
                                   PlainText(raised ? change : std::fabs(change)),
                                   raised ? "+" : kExpendableText};
  RecordFile debits = program_.files.OpenRecords(kDebitsFile, kRecordLength);
  const int32_t m = debits.Count();
  debits.Write(m + 1, notation.Bytes());
  debits.Close();
  s_.DebitIndex.Add({static_cast<int16_t>(DateKey(s_.StartDate)),
                     static_cast<int16_t>(raised ? kSurplusKey : kExpendable),
                     static_cast<int16_t>(m + 1)});
  SortDebitIndex(s_);
  SaveDebitIndex(program_.files, program_.state);
}

// Everything that can fail or be refused is worked out before the credit record is written,
// so a damaged entry, or a notation that would not fit, changes nothing.
void CreditEdit::Save(bool removal) {
  const int e = ChosenEntry(s_.CreditIndex.count, row_, last_row_, page_.last_entry);
  const int32_t record = page_.records[static_cast<size_t>(row_ - kFirstListRow)];
  if (record < 1 || record > credits_.Count())
    throw BasicError(err::kSubscriptOutOfRange, "record number");
  const std::string old_date = Chosen().date;
  TransactionRecord written;
  if (removal) {
    written = {"99", entry_id::kRemoved, "12/32 ", "", old_date, "D E L E ", ""};
  } else {
    written = {"99",        entry_id::kAddition, Text(kDate),  Text(kFrom),
               Text(kItem), Text(kAmount),       Text(kIncome)};
  }
  const int new_income = removal ? 0 : RoundToInt(NumericValue(written.account));

  float balance = Deposit(s_, s_.ExpendableBalance, old_amount_, old_income_, -1);
  if (!removal)
    balance = Deposit(s_, balance, ToSingle(NumericValue(written.amount)), new_income, 1);
  balance = RoundToCents(balance);
  // Both balances are whole cents, their single-precision difference seldom is: the change
  // is noted in whole cents, or a cent would be written as the cut exponent form " 1.00002".
  const float change = RoundToCents(double{balance} - opened_balance_);
  if (change != 0) {
    if (s_.DebitIndex.full()) {
      ShowMessage(program_, "The month index is full!");
      return;
    }
    if (program_.files.Exists(kDebitsFile) &&
        program_.files.OpenRecords(kDebitsFile, kRecordLength).Count() >= kMaxRecords) {
      ShowMessage(program_, "DEBITS.DAT file is full!");
      return;
    }
  }

  ShowSavingNotice(program_);
  // The credit, its notation, the balances and both indexes change together or not at all.
  FileAction action(program_.files);
  credits_.Write(record, written.Bytes());
  s_.ExpendableBalance = balance;
  const std::string date_text = removal ? old_date : Text(kDate);
  if (change < 0) {
    AppendNotation(change, date_text);
  } else if (change > 0) {
    credits_.Close();
    AppendNotation(change, date_text);
    credits_ = program_.files.OpenRecords(kCreditsFile, kRecordLength);
  }
  SaveBalances(program_.files, program_.state);

  page_.last_entry = e;
  IndexEntry& entry = s_.CreditIndex[e];
  entry.date_key = static_cast<int16_t>(DateKey(written.date));
  entry.account_key = static_cast<int16_t>(new_income);
  SortCreditIndex(s_);
  if (removal) DropRemovedEntry(s_.CreditIndex, static_cast<int16_t>(record));
  SaveCreditIndex(program_.files, program_.state);
}

}  // namespace

void EditCreditEntry(Program& program, ListPage& page, RecordFile& credits) {
  CreditEdit(program, page, credits).Run();
}

}  // namespace pk
