#include "budget/lists/debit_edit.h"

#include <array>
#include <string>

#include "basic/amount_format.h"
#include "basic/dates.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/balances_file.h"
#include "budget/files/month_index.h"
#include "budget/files/transaction_record.h"
#include "budget/lists/entry_choice.h"
#include "budget/model/money_rules.h"
#include "budget/ui/balance_popup.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/entry_fields.h"
#include "budget/ui/field_cycle.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

enum Field { kId, kDate, kPayee, kItem, kAmount, kAccount };
constexpr std::array<FieldSpec, 6> kFields = {{{"  Item No.", 4, field_mode::kText},
                                               {"      Date", 5, field_mode::kText},
                                               {"     Payee", 25, field_mode::kText},
                                               {"      Item", 18, field_mode::kText},
                                               {"    Amount", 8, field_mode::kAmount},
                                               {"Account No.", 2, field_mode::kNumber}}};
constexpr FieldLayout kLayout = {7, 40, 52};
constexpr CycleRules kRules = {.wrap = true, .f9_to_last = false};

// An account number used to reach a balance: 1 to 40, the Expendable account for "EX".
int BalanceSlot(const State& s, int account) {
  CheckedAccountNumber(account);
  return ChargedAccount(s, account);
}

class DebitEdit {
 public:
  DebitEdit(Program& program, ListPage& page, RecordFile& debits)
      : program_(program),
        s_(program.state),
        page_(page),
        debits_(debits),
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
  bool CheckId();
  bool CheckDate();
  bool CheckAmount();
  bool CheckAccount();
  void Save(bool removal);

  Program& program_;
  State& s_;
  ListPage& page_;
  RecordFile& debits_;
  int last_row_ = 0;
  int row_ = 0;
  bool override_ = false;
  FieldCycle cycle_;
  float old_amount_ = 0;
  int old_account_ = 0;
  std::string old_date_;  // the first five characters of the stored date
  int old_month_ = 0;
};

void DebitEdit::Run() {
  s_.AccountPage = 1;
  last_row_ = LastUsedRow(s_.DebitIndex.count);
  ShowTitle(program_, " Choose Debit Entry to Edit ");
  ShowFooter(program_, std::string(" Select Line with ") + char{24} + char{25} +
                           " and Press: <ENTER> to Edit   <Del> to Remove ");
  const EntryChoice choice = ChooseEntryLine(program_, page_, last_row_, true);
  row_ = choice.row;
  override_ = choice.override;
  if (choice.action != EntryAction::kLeave && !Protected()) {
    const PageRow& r = Chosen();
    old_amount_ = ToSingle(NumericValue(r.amount));
    old_account_ = RoundToInt(NumericValue(r.account));
    if (choice.action == EntryAction::kRemove) {
      Remove();
    } else {
      EditForm();
    }
  }
  LeaveEntryScreen(program_, row_, last_row_);
}

// Program-made entries and those of a month before the begun one, unless overridden.
bool DebitEdit::Protected() {
  if (override_) return false;
  const PageRow& r = Chosen();
  if (IsProgramMadeId(r.id) || (!r.id.empty() && r.id[0] == '\0')) {
    ShowMessage(program_, "This item cannot be edited!");
    return true;
  }
  if (MonthOf(r.date) < s_.CurrentMonth) {
    ShowMessage(program_, "This item can no longer be edited!");
    return true;
  }
  return false;
}

void DebitEdit::Remove() {
  const std::array<std::string, 4> lines = {
      "You have elected to remove this Debit.", "It will be deleted and the effected",
      std::string("account will") + (override_ ? "  NOT " : "") + " be credited.",
      override_ ? "------<Delete Inhibit Override Active!>------" : ""};
  if (!ConfirmRemoval(program_, row_, lines, 22)) return;
  Text(kId) = entry_id::kRemoved;
  Text(kDate) = "12/32 ";
  Text(kPayee) = Chosen().date;  // the date survives in the payee field
  Text(kItem) = "D E L E A T E D";
  Text(kAmount) = std::string(8, ' ');
  Text(kAccount) = kExpendableText;
  Save(true);
}

void DebitEdit::DrawForm() {
  Screen& screen = program_.screen;
  screen.Frame(6, 38, 18, 78, s_.BoxAttr[box_attr::kForm]);
  screen.BlankRect(7, 39, 17, 77, s_.BoxAttr[box_attr::kForm]);
  ShowBalancePopup(program_, 0);
  cycle_.DrawLabels(program_);
  if (override_) {
    screen.PrintAt(16, 63, "EDIT INHIBIT");
    screen.PrintAt(17, 61, "OVERRIDE ACTIVE!");
  }
  for (int f = kId; f <= kAccount; ++f) {
    const std::string shown =
        f == kAmount ? FormatAmount("$####.##", NumericValue(Text(f))) : Text(f);
    PrintField(program_, RowOf(f), cycle_.field_col(), shown);
  }
  if (s_.AccountCount < 17)
    ShowTitle(program_, " Edit Debit Entry ");
  else
    ShowRightTitle(program_, " Edit Debit Entry ");
  if (s_.AccountCount < 18)
    ShowFooter(program_, "  <F10> = Save       <ESC> = Exit  ");
  else
    ShowRightFooter(program_, "  <F10> = Save       <ESC> = Exit  ", 1);
}

// F10 saves; Esc leaves without writing. The screen under the form comes back either way.
void DebitEdit::EditForm() {
  const PageRow& r = Chosen();
  Text(kId) = FitField(r.id, Width(kId));
  old_date_ = FitField(r.date, Width(kDate));
  old_month_ = MonthOf(old_date_);
  Text(kDate) = old_date_;
  Text(kPayee) = FitField(r.payee, Width(kPayee));
  Text(kItem) = FitField(r.item, Width(kItem));
  Text(kAmount) = FitField(r.amount, Width(kAmount));
  Text(kAccount) = FitField(r.account, Width(kAccount));

  ScreenKeeper keeper(program_.screen);
  DrawForm();
  for (;;) {
    const Key k = cycle_.Edit(program_);
    if (!k.extended && k.code == key::kEsc) return;
    if (k.extended && k.code == key::kF2) {
      ToggleAccountPage(program_);
      continue;
    }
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

bool DebitEdit::CheckField(int field) {
  switch (field) {
    case kId:
      return CheckId();
    case kDate:
      return CheckDate();
    case kAmount:
      return CheckAmount();
    case kAccount:
      return CheckAccount();
    default:
      return true;  // payee and item take any text
  }
}

// The program's own ID Nos. are refused even under the override, so a program-made entry can
// only be saved under a new one.
bool DebitEdit::CheckId() {
  std::string& id = Text(kId);
  if (IsBlank(id)) id = entry_id::kNoNumber;
  id = FitField(TrimLeft(id), 4);
  if (id.find('\t') != std::string::npos) id = entry_id::kNoNumber;
  if (IsReservedId(id)) {
    ShowInvalidEntry(program_);
    id = std::string(4, ' ');
    return false;
  }
  PrintField(program_, RowOf(kId), cycle_.field_col(), id);
  return true;
}

// The month of an entry cannot change: its balance corrections and its place in the month
// index belong to that month. A typed date does not become the working date.
bool DebitEdit::CheckDate() {
  std::string& date = Text(kDate);
  if (date.find('%') != std::string::npos) {
    ShowInvalidEntry(program_);
    date = old_date_;
    return false;
  }
  if (IsBlank(date)) {
    date = FitField(s_.WorkingDate, Width(kDate));
  } else {
    const std::string normal = NormalizeDate(date);
    if (IsBlank(normal)) {
      ShowInvalidEntry(program_);
      date = old_date_;
      return false;
    }
    date = FitField(normal, Width(kDate));
  }
  if (MonthOf(date) != old_month_) {
    program_.console.Pause(1000);
    ShowMessage(program_, "The month cannot be changed!");
    date = old_date_;
    return false;
  }
  PrintField(program_, RowOf(kDate), cycle_.field_col(), date);
  return true;
}

bool DebitEdit::CheckAmount() {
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

bool DebitEdit::CheckAccount() {
  std::string& account = Text(kAccount);
  if (IsBlank(account)) {
    account = kExpendableText;
    PrintField(program_, RowOf(kAccount), cycle_.field_col(), account);
    return true;
  }
  int n = RoundToInt(NumericValue(account));
  if (n <= 0) n = 99;  // a typed 0, or a sign left from a stored text: no account
  if ((n > s_.AccountCount && n != kExpendable) || IsDeleted(s_.Account(n).name)) {
    ShowInvalidEntry(program_);
    account = std::string(2, ' ');
    return false;
  }
  return true;
}

// Everything that can fail is worked out before the record is written, so a damaged entry
// (an account number out of range, an amount too large) changes nothing.
void DebitEdit::Save(bool removal) {
  const int e = ChosenEntry(s_.DebitIndex.count, row_, last_row_, page_.last_entry);
  const int32_t record = page_.records[static_cast<size_t>(row_ - kFirstListRow)];
  if (record < 1 || record > debits_.Count())
    throw BasicError(err::kSubscriptOutOfRange, "record number");
  const int new_account = RoundToInt(NumericValue(Text(kAccount)));
  const int16_t date_key = static_cast<int16_t>(DateKey(Text(kDate)));

  std::array<float, kAccountSlots + 1> balances = BalancesOf(s_);
  if (!override_) {
    balances[kExpendable] = s_.ExpendableBalance;
    const int old_slot = BalanceSlot(s_, old_account_);
    balances[old_slot] = RoundToCents(double{balances[old_slot]} + old_amount_);
    const int new_slot = BalanceSlot(s_, new_account);
    const float new_amount = ToSingle(NumericValue(Text(kAmount)));
    balances[new_slot] = RoundToCents(double{balances[new_slot]} - new_amount);
  }

  ShowSavingNotice(program_);
  // The record, the balances and the index change together or not at all.
  FileAction action(program_.files);
  const TransactionRecord written{"00",        Text(kId),     Text(kDate),   Text(kPayee),
                                  Text(kItem), Text(kAmount), Text(kAccount)};
  debits_.Write(record, written.Bytes());
  if (!override_) {
    SetBalances(s_, balances);
    s_.ExpendableBalance = RoundToCents(balances[kExpendable]);
    SaveBalances(program_.files, program_.state);
  }

  page_.last_entry = e;
  IndexEntry& entry = s_.DebitIndex[e];
  entry.date_key = date_key;
  entry.account_key = static_cast<int16_t>(new_account);
  SortDebitIndex(s_);
  if (removal) DropRemovedEntry(s_.DebitIndex, static_cast<int16_t>(record));
  SaveDebitIndex(program_.files, program_.state);
}

}  // namespace

void EditDebitEntry(Program& program, ListPage& page, RecordFile& debits) {
  DebitEdit(program, page, debits).Run();
}

}  // namespace pk
