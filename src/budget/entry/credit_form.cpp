// The "Enter Deposits and Credits" form.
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
#include "budget/ui/common_screens.h"
#include "budget/ui/entry_fields.h"
#include "budget/ui/field_cycle.h"
#include "budget/ui/income_list.h"
#include "budget/ui/memorize.h"
#include "budget/ui/posting_notices.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

enum Field { kDate, kFrom, kItem, kAmount, kIncome };
constexpr std::array<FieldSpec, 5> kFields = {{{"      Date", 5, field_mode::kText},
                                               {"      From", 25, field_mode::kText},
                                               {"      Item", 18, field_mode::kText},
                                               {"    Amount", 8, field_mode::kAmount},
                                               {" Income No.", 1, field_mode::kNumber}}};
constexpr FieldLayout kLayout = {7, 37, 49};
constexpr CycleRules kRules = {.wrap = false, .f9_to_last = true};

class CreditForm {
 public:
  explicit CreditForm(Program& program)
      : program_(program), s_(program.state), cycle_(kFields, kLayout, kRules) {}
  void Run();

 private:
  std::string& Text(int field) { return cycle_.Text(field); }
  int RowOf(int field) const { return cycle_.RowOf(field); }
  void DrawForm();
  void StartEntry();
  bool CheckField(int field);
  bool CheckIncome();
  int IncomeNumber() { return RoundToInt(NumericValue(Text(kIncome))); }
  void Memorize();
  void Save();
  void DrawFooter();
  void FillImported();
  void DropImported();
  bool CheckImported();

  Program& program_;
  State& s_;
  FieldCycle cycle_;
  std::string receiving_;
  std::optional<ImportedEntries> imported_;  // the queue of pursekep-import, once the form is up
};

void CreditForm::DrawForm() {
  Screen& screen = program_.screen;
  ShowTitle(program_, " Enter Deposits and Credits ");
  DrawFooter();
  screen.Frame(6, 35, 16, 75, s_.BoxAttr[box_attr::kForm]);
  screen.BlankRect(7, 36, 15, 74, s_.BoxAttr[box_attr::kForm]);
  ShowIncomeList(program_, 1);
  cycle_.DrawLabels(program_);
}

// With imported entries waiting, the footer shows F7 and their number; otherwise it is the
// form's own.
void CreditForm::DrawFooter() {
  const size_t waiting = imported_ ? imported_->waiting() : 0;
  ShowFooter(program_, waiting ? ImportedFooter(waiting)
                               : " <F10> = Save Entry   <ESC> = Exit (Without Saving) ");
}

// F7: the next queued credit in the fields, cut and upper-cased as the fields take them, the
// income suggested (ImportedEntries::Suggestion); the cursor waits on the income.
void CreditForm::FillImported() {
  const QueuedEntry* e = imported_->Next();
  if (!e) return;
  Text(kDate) = ImportedDate(*e);
  Text(kFrom) = ImportedText(e->payee, 25);
  Text(kItem) = ImportedText(e->memo, 18);
  Text(kAmount) = FitField(ImportedAmount(*e), 8);
  Text(kIncome) = FitField(imported_->Suggestion(*e), 1);
  const int col = cycle_.field_col();
  for (int f : {kDate, kFrom, kItem, kIncome}) PrintField(program_, RowOf(f), col, Text(f));
  PrintField(program_, RowOf(kAmount), col, FormatAmount("$####.##", NumericValue(Text(kAmount))));
  cycle_.GoTo(kIncome);
}

// F4 on an imported entry: after a yes it leaves the queue and the form starts afresh.
void CreditForm::DropImported() {
  if (!AskDropImported(program_)) return;
  imported_->Drop();
  StartEntry();
  DrawFooter();
}

// Before an imported entry is posted, each field gets the check it gets when it is left; the
// first refused one is edited again.
bool CreditForm::CheckImported() {
  for (int field : {kDate, kAmount, kIncome}) {
    if (CheckField(field)) continue;
    cycle_.Blank(field);
    PrintField(program_, RowOf(field), cycle_.field_col(), Text(field));
    cycle_.GoTo(field);
    return false;
  }
  return true;
}

void CreditForm::StartEntry() {
  if (imported_) imported_->Forget();
  receiving_ = "00";
  for (int f = kDate; f <= kIncome; ++f) {
    cycle_.Blank(f);
    PrintField(program_, RowOf(f), cycle_.field_col(), Text(f));
  }
  cycle_.Restart();
}

bool CreditForm::CheckIncome() {
  const std::string& income = Text(kIncome);
  int n = IncomeNumber();
  if (!IsBlank(income) && n == 0) n = 99;
  if (n > s_.IncomeCount || IsDeleted(s_.Income(n).name)) {
    ShowInvalidEntry(program_);
    return false;
  }
  // A blank income number completes from the memory-only slot 0.
  const int slot = n;
  if (IsBlank(Text(kFrom))) {
    RecallText(Text(kFrom), s_.Income(slot).memo.payee);
    PrintField(program_, RowOf(kFrom), cycle_.field_col(), Text(kFrom));
  }
  if (IsBlank(Text(kItem))) {
    RecallText(Text(kItem), s_.Income(slot).memo.item);
    PrintField(program_, RowOf(kItem), cycle_.field_col(), Text(kItem));
  }
  RecallAmount(program_, Text(kAmount), s_.Income(slot).memo.amount, RowOf(kAmount),
               cycle_.field_col());
  return true;
}

bool CreditForm::CheckField(int field) {
  const int row = RowOf(field);
  switch (field) {
    case kDate:
      return CheckDateField(program_, Text(kDate), row, cycle_.field_col());
    case kAmount:
      return CheckAmountField(program_, Text(kAmount), row, cycle_.field_col());
    case kIncome:
      return CheckIncome();
    default:
      return true;  // from and item take any text
  }
}

// F6 on the income field: the entry becomes the memorized entry of its income; a blank income
// number memorizes into slot 0, which lives in memory only.
void CreditForm::Memorize() {
  const int n = IncomeNumber();
  if (n < 0 || n > kIncomeSlots) return;
  const int slot = n;
  s_.Income(slot).memo.payee = Text(kFrom);
  s_.Income(slot).memo.item = Text(kItem);
  s_.Income(slot).memo.amount = static_cast<float>(NumericValue(Text(kAmount)));
  SaveMemos(program_);
}

// F10: a deposit with an amount and a configured income is posted; the form then starts a new
// entry whether the post was taken or refused (missing file, full index).
void CreditForm::Save() {
  const int n = IncomeNumber();
  if (NumericValue(Text(kAmount)) < 0.01 || n < 1 || n > s_.IncomeCount) return;
  // An imported entry leaves the queue in the post's own file action.
  const bool imported = imported_->current() != nullptr;
  if (imported && !CheckImported()) return;
  CreditFields fields{Text(kDate), Text(kFrom), Text(kItem), Text(kAmount), Text(kIncome)};
  if (PostCredit(program_, fields, receiving_, imported_->LeaveQueue()) && imported) {
    imported_->Posted();
    DrawFooter();
  }
  StartEntry();
}

void CreditForm::Run() {
  Screen& screen = program_.screen;
  const SavedRect saved = screen.Save(1, 1, 24, 80);
  // Entries posted here reach credits.idx (and debits.idx) even when the form is unwound by
  // an exception; the main menu saves the credit index after a normal return.
  const IndexSaveGuard index_guard(program_);
  DrawForm();
  imported_.emplace(program_, QueuedEntry::Kind::kCredit);
  DrawFooter();
  StartEntry();
  for (;;) {
    const Key k = cycle_.Edit(program_);
    if (!k.extended && k.code == key::kEsc) {
      screen.Restore(saved);
      return;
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
    if (!CheckField(cycle_.field())) {
      cycle_.Blank(cycle_.field());
      SetFieldColours(program_);
      continue;
    }
    if (cycle_.Move(k)) continue;
    switch (k.code) {
      case key::kF6:
        if (cycle_.field() == kIncome) Memorize();
        break;
      case key::kF10:
        Save();
        break;
      default:
        break;  // F2, F8 and the other extended keys do nothing here
    }
  }
}

}  // namespace

void EnterCredits(Program& program) {
  CreditForm(program).Run();
}

}  // namespace pk
