// The "Enter Checks and Debits" form.
#include <array>
#include <optional>
#include <string>

#include "basic/amount_format.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/entry/entry_forms.h"
#include "budget/entry/imported_entries.h"
#include "budget/entry/index_guard.h"
#include "budget/files/memos_file.h"
#include "budget/files/transaction_record.h"
#include "budget/ui/balance_popup.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/entry_fields.h"
#include "budget/ui/field_cycle.h"
#include "budget/ui/memorize.h"
#include "budget/ui/posting_notices.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

enum Field { kId, kDate, kPayee, kItem, kAmount, kAccount };
constexpr std::array<FieldSpec, 6> kFields = {{{"     ID No.", 4, field_mode::kText},
                                               {"      Date", 5, field_mode::kText},
                                               {"     Payee", 25, field_mode::kText},
                                               {"      Item", 18, field_mode::kText},
                                               {"    Amount", 8, field_mode::kAmount},
                                               {"Account No.", 2, field_mode::kNumber}}};
constexpr FieldLayout kLayout = {7, 39, 51};
constexpr CycleRules kRules = {.wrap = false, .f9_to_last = true};

class DebitForm {
 public:
  explicit DebitForm(Program& program)
      : program_(program), s_(program.state), cycle_(kFields, kLayout, kRules) {}
  void Run();

 private:
  std::string& Text(int field) { return cycle_.Text(field); }
  int RowOf(int field) const { return cycle_.RowOf(field); }
  void DrawForm();
  void StartEntry();
  bool CheckField(int field, Key k);
  bool CheckId(bool numbered);
  bool CheckAccount();
  void Memorize();
  void Save();
  void DrawFooter();
  void FillImported();
  void DropImported();
  bool CheckImported();

  Program& program_;
  State& s_;
  FieldCycle cycle_;
  std::string last_id_;  // the ID No. that last passed its check; the base of F8 numbering
  std::optional<ImportedEntries> imported_;  // the queue of pursekep-import, once the form is up
};

void DebitForm::DrawForm() {
  Screen& screen = program_.screen;
  if (s_.AccountCount < 17) {
    ShowTitle(program_, " Enter Checks and Debits ");
  } else {
    ShowRightTitle(program_, " Enter Checks and Debits ");
  }
  DrawFooter();
  screen.Frame(6, 37, 18, 77, s_.BoxAttr[box_attr::kForm]);
  screen.BlankRect(7, 38, 17, 76, s_.BoxAttr[box_attr::kForm]);
  s_.AccountPage = 1;
  ShowBalancePopup(program_, 0);
  cycle_.DrawLabels(program_);
}

// With imported entries waiting, the footer shows F7 and their number; otherwise it is the
// form's own.
void DebitForm::DrawFooter() {
  const size_t waiting = imported_ ? imported_->waiting() : 0;
  if (s_.AccountCount < 18) {
    ShowFooter(program_, waiting ? ImportedFooter(waiting)
                                 : " <F10> = Save Entry   <ESC> = Exit (Without Saving) ");
  } else {
    ShowRightFooter(program_,
                    waiting ? ImportedRightFooter(waiting) : " <F10> = Save Entry    <ESC> = Exit ",
                    1);
  }
}

// F7: the next queued debit in the fields, cut and upper-cased as the fields take them, the
// account suggested (ImportedEntries::Suggestion); the cursor waits on the account.
void DebitForm::FillImported() {
  const QueuedEntry* e = imported_->Next();
  if (!e) return;
  Text(kId) = FitField(ImportedId(*e), 4);
  Text(kDate) = ImportedDate(*e);
  Text(kPayee) = ImportedText(e->payee, 25);
  Text(kItem) = ImportedText(e->memo, 18);
  Text(kAmount) = FitField(ImportedAmount(*e), 8);
  Text(kAccount) = FitField(imported_->Suggestion(*e), 2);
  const int col = cycle_.field_col();
  for (int f : {kId, kDate, kPayee, kItem, kAccount}) PrintField(program_, RowOf(f), col, Text(f));
  PrintField(program_, RowOf(kAmount), col, FormatAmount("$####.##", NumericValue(Text(kAmount))));
  cycle_.GoTo(kAccount);
}

// F4 on an imported entry: after a yes it leaves the queue and the form starts afresh.
void DebitForm::DropImported() {
  if (!AskDropImported(program_)) return;
  imported_->Drop();
  StartEntry();
  DrawFooter();
}

// Before an imported entry is posted, each field gets the check it gets when it is left, as
// if the user had walked through them all; the first refused one is edited again.
bool DebitForm::CheckImported() {
  const int col = cycle_.field_col();
  const std::pair<int, bool (*)(DebitForm&)> checks[] = {
      {kId, [](DebitForm& f) { return f.CheckId(false); }},
      {kDate,
       [](DebitForm& f) {
         return CheckDateField(f.program_, f.Text(kDate), f.RowOf(kDate), f.cycle_.field_col());
       }},
      {kAmount,
       [](DebitForm& f) {
         return CheckAmountField(f.program_, f.Text(kAmount), f.RowOf(kAmount),
                                 f.cycle_.field_col());
       }},
      {kAccount, [](DebitForm& f) { return f.CheckAccount(); }},
  };
  for (const auto& [field, check] : checks) {
    if (check(*this)) continue;
    cycle_.Blank(field);
    PrintField(program_, RowOf(field), col, Text(field));
    cycle_.GoTo(field);
    return false;
  }
  return true;
}

void DebitForm::StartEntry() {
  if (imported_) imported_->Forget();
  RefreshBalanceLines(program_);
  for (int f = kId; f <= kAccount; ++f) {
    cycle_.Blank(f);
    PrintField(program_, RowOf(f), cycle_.field_col(), Text(f));
  }
  cycle_.Restart();
}

// F8 numbers the entry after the last ID; "...." when there is no number to follow.
bool DebitForm::CheckId(bool numbered) {
  std::string& id = Text(kId);
  if (numbered) {
    const double last = NumericValue(last_id_);
    if (last > 0) {
      const std::string next = PlainText(static_cast<float>(last + 1));
      id = next.size() > 4 ? next.substr(next.size() - 4) : next;
    } else {
      id = "....";
    }
  } else if (IsBlank(id)) {
    id = "....";
  }
  id = FitField(TrimLeft(id), 4);
  if (id.find('\t') != std::string::npos) id = "....";
  if (IsReservedId(id)) {
    ShowInvalidEntry(program_);
    return false;
  }
  PrintField(program_, RowOf(kId), cycle_.field_col(), id);
  last_id_ = id;
  return true;
}

bool DebitForm::CheckAccount() {
  std::string& account = Text(kAccount);
  const bool blank = IsBlank(account);
  int n = RoundToInt(NumericValue(account));
  if (!blank && n == 0) n = 99;
  if ((n > s_.AccountCount && n != kExpendable) || IsDeleted(s_.Account(n).name)) {
    ShowInvalidEntry(program_);
    return false;
  }
  if (blank) {
    if (IsBlank(Text(kAmount))) {
      ShowInvalidEntry(program_);
      return false;
    }
    account = kExpendableText;
    PrintField(program_, RowOf(kAccount), cycle_.field_col(), account);
  }

  if (IsBlank(Text(kDate))) {
    Text(kDate) = s_.WorkingDate;
    PrintField(program_, RowOf(kDate), cycle_.field_col(), Text(kDate));
  }
  // Accounts 1 to 39 have a memorized entry, and a blank account number the memory-only slot
  // 0; the Expendable account has none, so its fields are completed as from an empty slot.
  std::string no_payee, no_item;
  const bool has_slot = n < kAccountSlots;
  std::string& payee = has_slot ? s_.Account(n).memo.payee : no_payee;
  std::string& item = has_slot ? s_.Account(n).memo.item : no_item;
  const float amount = has_slot ? s_.Account(n).memo.amount : 0.0f;
  if (IsBlank(Text(kPayee))) {
    RecallText(Text(kPayee), payee);
    PrintField(program_, RowOf(kPayee), cycle_.field_col(), Text(kPayee));
  }
  if (IsBlank(Text(kItem))) {
    RecallText(Text(kItem), item);
    PrintField(program_, RowOf(kItem), cycle_.field_col(), Text(kItem));
  }
  RecallAmount(program_, Text(kAmount), amount, RowOf(kAmount), cycle_.field_col());
  return true;
}

bool DebitForm::CheckField(int field, Key k) {
  const int row = RowOf(field);
  switch (field) {
    case kId:
      return CheckId(k.extended && k.code == key::kF8);
    case kDate:
      return CheckDateField(program_, Text(kDate), row, cycle_.field_col());
    case kAmount:
      return CheckAmountField(program_, Text(kAmount), row, cycle_.field_col());
    case kAccount:
      return CheckAccount();
    default:
      return true;  // payee and item take any text
  }
}

// F6 on the account field: the entry becomes the memorized entry of its account (1 to 39).
void DebitForm::Memorize() {
  const int n = RoundToInt(NumericValue(Text(kAccount)));
  if (n < 1 || n >= kAccountSlots) return;
  s_.Account(n).memo.payee = Text(kPayee);
  s_.Account(n).memo.item = Text(kItem);
  s_.Account(n).memo.amount = static_cast<float>(NumericValue(Text(kAmount)));
  SaveMemos(program_);
}

// F10: an entry with an amount is posted; the form then starts a new entry whether the post
// was taken or refused (missing file, full index).
// An imported entry leaves the queue in the post's own file action.
void DebitForm::Save() {
  if (NumericValue(Text(kAmount)) < 0.01) return;
  const bool imported = imported_->current() != nullptr;
  if (imported && !CheckImported()) return;
  DebitFields fields{Text(kId),   Text(kDate),   Text(kPayee),
                     Text(kItem), Text(kAmount), Text(kAccount)};
  if (PostDebit(program_, fields, "00", imported_->LeaveQueue()) && imported) {
    imported_->Posted();
    DrawFooter();
  }
  StartEntry();
}

void DebitForm::Run() {
  Screen& screen = program_.screen;
  const SavedRect saved = screen.Save(1, 1, 24, 80);
  // Entries posted here reach debits.idx even when the form is unwound by an exception;
  // the main menu saves the index after a normal return.
  const IndexSaveGuard index_guard(program_);
  DrawForm();
  imported_.emplace(program_, QueuedEntry::Kind::kDebit);
  DrawFooter();
  StartEntry();
  for (;;) {
    const Key k = cycle_.Edit(program_);
    if (!k.extended && k.code == key::kEsc) {
      screen.Restore(saved);
      return;
    }
    if (k.extended && k.code == key::kF2) {
      ToggleAccountPage(program_);
      continue;
    }
    // F7 and F4 replace or clear every field, so the field being left is not checked. With
    // nothing imported to act on they are keys like any other the form does not use.
    if (k.extended && k.code == key::kF7 && imported_->waiting() > 0) {
      FillImported();
      continue;
    }
    if (k.extended && k.code == key::kF4 && imported_->current()) {
      DropImported();
      continue;
    }
    if (!CheckField(cycle_.field(), k)) {
      cycle_.Blank(cycle_.field());
      SetFieldColours(program_);
      continue;
    }
    if (cycle_.Move(k)) continue;
    switch (k.code) {
      case key::kF8:
        cycle_.Next();
        break;
      case key::kF6:
        if (cycle_.field() == kAccount) Memorize();
        break;
      case key::kF10:
        Save();
        break;
      default:
        break;
    }
  }
}

}  // namespace

void EnterDebits(Program& program) {
  DebitForm(program).Run();
}

}  // namespace pk
