#include "budget/entry/entry_form.h"

#include <optional>

#include "basic/amount_format.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/entry/imported_entries.h"
#include "budget/entry/index_guard.h"
#include "budget/ui/balance_popup.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/entry_fields.h"
#include "budget/ui/memorize.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

QueuedEntry::Kind QueueKindOf(MonthIndexKind kind) {
  return kind == MonthIndexKind::kDebits ? QueuedEntry::Kind::kDebit : QueuedEntry::Kind::kCredit;
}

class EntryForm {
 public:
  EntryForm(Program& program, const FormKind& kind)
      : program_(program),
        s_(program.state),
        kind_(kind),
        table_(kind.labels),
        cycle_(table_.specs, kind.layout, {.wrap = false, .f9_to_last = true}) {}
  void Run();

 private:
  // The field that holds `f`, or -1 when the form has none (a credit's ID No.).
  int FieldOf(EntryField f) const { return table_.FieldOf(f); }
  EntryField Holds(int field) const { return table_.holds[static_cast<size_t>(field)]; }
  int Fields() const { return static_cast<int>(table_.holds.size()); }
  std::string& Text(int field) { return cycle_.Text(field); }
  std::string& Text(EntryField f) { return Text(FieldOf(f)); }
  size_t Width(EntryField f) const { return static_cast<size_t>(cycle_.width(FieldOf(f))); }
  EntryTexts Texts();
  bool Balances() const { return kind_.side == SideBox::kAccountBalances; }
  // The amount is shown as "$####.##", every other field as it is.
  void Print(int field);
  void DrawForm();
  void DrawFooter();
  void StartEntry();
  bool CheckField(int field, Key k);
  bool CheckId(bool numbered);
  bool CheckDate(int field);
  bool CheckAmount(int field);
  bool CheckNumber();
  void Memorize();
  void Save();
  void FillImported();
  void DropImported();
  bool CheckImported();

  Program& program_;
  State& s_;
  const FormKind& kind_;
  const EntryFieldTable table_;
  FieldCycle cycle_;
  std::string last_id_;  // the ID No. that last passed its check; the base of F8 numbering
  std::optional<ImportedEntries> imported_;  // the queue of pursekep-import, once the form is up
};

EntryTexts EntryForm::Texts() {
  EntryTexts entry;
  for (int f = 0; f < Fields(); ++f) entry[Holds(f)] = Text(f);
  return entry;
}

void EntryForm::Print(int field) {
  const std::string& text = Text(field);
  PrintField(
      program_, cycle_.RowOf(field), cycle_.field_col(),
      Holds(field) == EntryField::kAmount ? FormatAmount("$####.##", NumericValue(text)) : text);
}

void EntryForm::DrawForm() {
  Screen& screen = program_.screen;
  ShowFormTitle(program_, kind_.side, kind_.title);
  DrawFooter();
  const int attr = s_.BoxAttr[box_attr::kForm];
  const auto& f = kind_.frame;
  screen.Frame(f.top, f.left, f.bottom, f.right, attr);
  screen.BlankRect(f.top + 1, f.left + 1, f.bottom - 1, f.right - 1, attr);
  ShowSideBox(program_, kind_.side);
  cycle_.DrawLabels(program_);
}

// With imported entries waiting, the footer shows F7 and their number; otherwise it is the
// form's own.
void EntryForm::DrawFooter() {
  const size_t waiting = imported_ ? imported_->waiting() : 0;
  if (waiting) {
    ShowFormFooter(program_, kind_.side, ImportedFooter(waiting), ImportedRightFooter(waiting));
  } else {
    ShowFormFooter(program_, kind_.side, " <F10> = Save Entry   <ESC> = Exit (Without Saving) ",
                   " <F10> = Save Entry    <ESC> = Exit ");
  }
}

void EntryForm::StartEntry() {
  if (imported_) imported_->Forget();
  if (Balances()) RefreshBalanceLines(program_);
  for (int f = 0; f < Fields(); ++f) {
    cycle_.Blank(f);
    PrintField(program_, cycle_.RowOf(f), cycle_.field_col(), Text(f));
  }
  cycle_.Restart();
}

// F8 numbers the entry after the last ID; "...." when there is no number to follow.
bool EntryForm::CheckId(bool numbered) {
  const int field = FieldOf(EntryField::kId);
  const IdCheck check = CheckIdField(Text(field), last_id_, numbered);
  Text(field) = check.id;
  if (check.verdict != Verdict::kTaken) {
    ShowInvalidEntry(program_);
    return false;
  }
  Print(field);
  last_id_ = check.id;
  return true;
}

// A date outside the begun month is shown, then refused after a one-second pause; only a
// date that is taken becomes the working date, so a refused one never comes back as the
// default of the next blank date.
bool EntryForm::CheckDate(int field) {
  const DateCheck check = CheckDateField(s_, Text(field));
  if (check.verdict == Verdict::kInvalid) {
    ShowInvalidEntry(program_);
    return false;
  }
  Text(field) = check.date;
  Print(field);
  if (check.verdict != Verdict::kTaken) {
    program_.console.Pause(1000);
    ShowMessage(program_, check.verdict == Verdict::kNotBegun ? "This month has not been begun!"
                                                              : "This month has been closed out!");
    return false;
  }
  s_.WorkingDate = check.date;
  return true;
}

bool EntryForm::CheckAmount(int field) {
  if (CheckAmountField(Text(field)) != Verdict::kTaken) {
    ShowInvalidEntry(program_);
    return false;
  }
  Print(field);
  return true;
}

// The number field completes the others; each field it filled in is drawn again.
bool EntryForm::CheckNumber() {
  const NumberCheck check = kind_.check_number(s_, Texts());
  if (check.verdict != Verdict::kTaken) {
    ShowInvalidEntry(program_);
    return false;
  }
  if (check.has_slot) MemorizedOf(s_, kind_.index, check.slot) = check.memo;
  for (EntryField f : {EntryField::kNumber, EntryField::kDate, EntryField::kPayee,
                       EntryField::kItem, EntryField::kAmount}) {
    if (!check.filled.Has(f)) continue;
    Text(f) = check.entry[f];
    Print(FieldOf(f));
  }
  return true;
}

bool EntryForm::CheckField(int field, Key k) {
  switch (Holds(field)) {
    case EntryField::kId:
      return CheckId(k.extended && k.code == key::kF8);
    case EntryField::kDate:
      return CheckDate(field);
    case EntryField::kAmount:
      return CheckAmount(field);
    case EntryField::kNumber:
      return CheckNumber();
    default:
      return true;  // payee and item take any text
  }
}

// F6 on the number field: the entry becomes the memorized entry of its number.
void EntryForm::Memorize() {
  const EntryTexts e = Texts();
  const int n = RoundToInt(NumericValue(e[EntryField::kNumber]));
  if (n < kind_.memorized.first || n > kind_.memorized.last) return;
  MemorizedOf(s_, kind_.index, n) = {e[EntryField::kPayee], e[EntryField::kItem],
                                     static_cast<float>(NumericValue(e[EntryField::kAmount]))};
  SaveMemos(program_);
}

// F7: the next queued entry in the fields, cut and upper-cased as the fields take them, the
// account or income suggested (ImportedEntries::Suggestion); the cursor waits on the number.
void EntryForm::FillImported() {
  const QueuedEntry* e = imported_->Next();
  if (!e) return;
  if (FieldOf(EntryField::kId) >= 0) Text(EntryField::kId) = FitField(ImportedId(*e), 4);
  Text(EntryField::kDate) = ImportedDate(*e);
  Text(EntryField::kPayee) = ImportedText(e->payee, Width(EntryField::kPayee));
  Text(EntryField::kItem) = ImportedText(e->memo, Width(EntryField::kItem));
  Text(EntryField::kAmount) = FitField(ImportedAmount(*e), Width(EntryField::kAmount));
  Text(EntryField::kNumber) = FitField(imported_->Suggestion(*e), Width(EntryField::kNumber));
  for (int f = 0; f < Fields(); ++f)
    if (Holds(f) != EntryField::kAmount) Print(f);
  Print(FieldOf(EntryField::kAmount));
  cycle_.GoTo(FieldOf(EntryField::kNumber));
}

// F4 on an imported entry: after a yes it leaves the queue and the form starts afresh.
void EntryForm::DropImported() {
  if (!AskDropImported(program_)) return;
  imported_->Drop();
  StartEntry();
  DrawFooter();
}

// Before an imported entry is posted, each field gets the check it gets when it is left, as
// if the user had walked through them all; the first refused one is edited again.
bool EntryForm::CheckImported() {
  for (int field = 0; field < Fields(); ++field) {
    if (CheckField(field, Key{})) continue;
    cycle_.Blank(field);
    PrintField(program_, cycle_.RowOf(field), cycle_.field_col(), Text(field));
    cycle_.GoTo(field);
    return false;
  }
  return true;
}

// F10: an entry with an amount is posted; the form then starts a new entry whether the post
// was taken or refused (missing file, full index). An imported entry leaves the queue in the
// post's own file action.
void EntryForm::Save() {
  if (NumericValue(Text(EntryField::kAmount)) < 0.01) return;
  if (kind_.may_post && !kind_.may_post(s_, Texts())) return;
  const bool imported = imported_->current() != nullptr;
  if (imported && !CheckImported()) return;
  if (kind_.post(program_, Texts(), imported_->LeaveQueue()) && imported) {
    imported_->Posted();
    DrawFooter();
  }
  StartEntry();
}

void EntryForm::Run() {
  Screen& screen = program_.screen;
  const SavedRect saved = screen.Save(1, 1, 24, 80);
  // Entries posted here reach their index files even when the form is unwound by an
  // exception; the main menu saves the form's index after a normal return.
  const IndexSaveGuard index_guard(program_);
  DrawForm();
  imported_.emplace(program_, QueueKindOf(kind_.index));
  DrawFooter();
  StartEntry();
  const bool numbered = FieldOf(EntryField::kId) >= 0;
  for (;;) {
    const Key k = cycle_.Edit(program_);
    if (!k.extended && k.code == key::kEsc) {
      screen.Restore(saved);
      return;
    }
    // F2 pages the balances pop-up; the field is not checked.
    if (Balances() && k.extended && k.code == key::kF2) {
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
      case key::kF8:  // F8 moves on like Down where it numbers the ID No.
        if (numbered) cycle_.Next();
        break;
      case key::kF6:
        if (Holds(cycle_.field()) == EntryField::kNumber) Memorize();
        break;
      case key::kF10:
        Save();
        break;
      default:
        break;  // the other extended keys do nothing here
    }
  }
}

}  // namespace

void RunEntryForm(Program& program, const FormKind& kind) {
  EntryForm(program, kind).Run();
}

}  // namespace pk
