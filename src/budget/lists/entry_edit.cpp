#include "budget/lists/entry_edit.h"

#include "basic/amount_format.h"
#include "basic/dates.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/month_index.h"
#include "budget/lists/entry_choice.h"
#include "budget/ui/balance_popup.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

EntryEdit::EntryEdit(Program& program, ListPage& page, RecordFile& records, const EditKind& kind)
    : program_(program),
      s_(program.state),
      page_(page),
      records_(records),
      kind_(kind),
      table_(kind.labels),
      cycle_(table_.specs, kind.layout, {.wrap = true, .f9_to_last = false}) {}

const PageRow& EntryEdit::Chosen() const {
  return page_.rows[static_cast<size_t>(row_ - kFirstListRow)];
}

void EntryEdit::Print(EntryField f, std::string_view text) {
  PrintField(program_, cycle_.RowOf(table_.FieldOf(f)), cycle_.field_col(), text);
}

void EntryEdit::Run() {
  if (kind_.side == SideBox::kAccountBalances) s_.AccountPage = 1;
  last_row_ = LastUsedRow(s_.Index(kind_.index).count);
  ShowTitle(program_, std::string(" Choose ") + kind_.noun + " Entry to Edit ");
  ShowFooter(program_, std::string(" Select Line with ") + char{24} + char{25} +
                           " and Press: <ENTER> to Edit   <Del> to Remove ");
  const EntryChoice choice = ChooseEntryLine(program_, page_, last_row_, kind_.may_override);
  row_ = choice.row;
  override_ = choice.override;
  if (choice.action != EntryAction::kLeave && !Protected()) {
    const PageRow& r = Chosen();
    old_amount_ = ToSingle(NumericValue(r.amount));
    old_number_ = RoundToInt(NumericValue(r.account));
    if (choice.action == EntryAction::kRemove) {
      Remove();
    } else {
      EditForm();
    }
  }
  LeaveEntryScreen(program_, row_, last_row_);
}

// Program-made entries and those of a month before the begun one, unless overridden.
bool EntryEdit::Protected() {
  if (override_) return false;
  const PageRow& r = Chosen();
  if (kind_.made_by_program(r.id) || (!r.id.empty() && r.id[0] == '\0')) {
    ShowMessage(program_, "This item cannot be edited!");
    return true;
  }
  if (MonthOf(r.date) < s_.CurrentMonth) {
    ShowMessage(program_, "This item can no longer be edited!");
    return true;
  }
  return false;
}

void EntryEdit::Remove() {
  if (!ConfirmRemoval(program_, row_, RemovalLines(), kind_.removal_text_col)) return;
  Save(true);
}

void EntryEdit::DrawForm() {
  Screen& screen = program_.screen;
  const auto& f = kind_.frame;
  screen.Frame(f.top, f.left, f.bottom, f.right, s_.BoxAttr[box_attr::kForm]);
  screen.BlankRect(f.top + 1, f.left + 1, f.bottom - 1, f.right - 1, s_.BoxAttr[box_attr::kForm]);
  ShowSideBox(program_, kind_.side);
  cycle_.DrawLabels(program_);
  if (override_) {
    screen.PrintAt(16, 63, "EDIT INHIBIT");
    screen.PrintAt(17, 61, "OVERRIDE ACTIVE!");
  }
  for (int field = 0; field < static_cast<int>(table_.holds.size()); ++field) {
    const std::string& text = cycle_.Text(field);
    PrintField(program_, cycle_.RowOf(field), cycle_.field_col(),
               table_.holds[static_cast<size_t>(field)] == EntryField::kAmount
                   ? FormatAmount("$####.##", NumericValue(text))
                   : text);
  }
  ShowFormTitle(program_, kind_.side, std::string(" Edit ") + kind_.noun + " Entry ");
  const std::string_view footer = "  <F10> = Save       <ESC> = Exit  ";
  ShowFormFooter(program_, kind_.side, footer, footer);
}

// F10 saves; Esc leaves without writing. The screen under the form comes back either way.
void EntryEdit::EditForm() {
  const PageRow& r = Chosen();
  const auto take = [&](EntryField f, const std::string& stored) {
    const int field = table_.FieldOf(f);
    cycle_.Text(field) = FitField(stored, static_cast<size_t>(cycle_.width(field)));
  };
  if (table_.FieldOf(EntryField::kId) >= 0) take(EntryField::kId, r.id);
  take(EntryField::kDate, r.date);
  old_date_ = Text(EntryField::kDate);
  old_month_ = MonthOf(old_date_);
  take(EntryField::kPayee, r.payee);
  take(EntryField::kItem, r.item);
  take(EntryField::kAmount, r.amount);
  take(EntryField::kNumber, r.account);

  ScreenKeeper keeper(program_.screen);
  DrawForm();
  for (;;) {
    const Key k = cycle_.Edit(program_);
    if (!k.extended && k.code == key::kEsc) return;
    if (kind_.side == SideBox::kAccountBalances && k.extended && k.code == key::kF2) {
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

bool EntryEdit::CheckField(int field) {
  switch (table_.holds[static_cast<size_t>(field)]) {
    case EntryField::kId:
      return CheckId();
    case EntryField::kDate:
      return CheckDate(cycle_.Text(field));
    case EntryField::kAmount:
      return CheckAmount();
    case EntryField::kNumber:
      return CheckNumber(cycle_.Text(field));
    default:
      return true;  // payee and item take any text
  }
}

// The program's own ID Nos. are refused even under the override, so a program-made entry can
// only be saved under a new one.
bool EntryEdit::CheckId() {
  std::string& id = Text(EntryField::kId);
  const IdCheck check = CheckIdField(id, "", false);
  if (check.verdict != Verdict::kTaken) {
    ShowInvalidEntry(program_);
    id = std::string(4, ' ');
    return false;
  }
  id = check.id;
  Print(EntryField::kId, id);
  return true;
}

// The month of a debit cannot change: its balance corrections and its place in the month
// index belong to that month. A deposit may move to an earlier month but not to one not yet
// begun. A typed date does not become the working date.
bool EntryEdit::CheckDate(std::string& date) {
  const std::string refused = kind_.keeps_month ? old_date_ : std::string(date.size(), ' ');
  const std::optional<std::string> dated = DateOfField(s_, date);
  if (!dated) {
    ShowInvalidEntry(program_);
    date = refused;
    return false;
  }
  const int month = MonthOf(*dated);
  if (kind_.keeps_month ? month != old_month_ : month > s_.CurrentMonth) {
    program_.console.Pause(1000);
    ShowMessage(program_, kind_.keeps_month ? "The month cannot be changed!"
                                            : "This month has not been begun!");
    date = refused;
    return false;
  }
  date = *dated;
  Print(EntryField::kDate, date);
  return true;
}

bool EntryEdit::CheckAmount() {
  std::string& amount = Text(EntryField::kAmount);
  if (CheckEditedAmount(amount) != Verdict::kTaken) {
    ShowInvalidEntry(program_);
    amount = std::string(8, ' ');
    return false;
  }
  Print(EntryField::kAmount, FormatAmount("$####.##", NumericValue(amount)));
  return true;
}

// Everything that can fail or be refused is worked out before the record is written, so a
// damaged entry, or a save that would not fit, changes nothing; then the record, the
// balances and the index change together or not at all.
void EntryEdit::Save(bool removal) {
  MonthIndex& index = s_.Index(kind_.index);
  const int e = ChosenEntry(index.count, row_, last_row_, page_.last_entry);
  const int32_t record = page_.records[static_cast<size_t>(row_ - kFirstListRow)];
  if (record < 1 || record > records_.Count())
    throw BasicError(err::kSubscriptOutOfRange, "record number");
  const std::optional<Written> written = Prepare(removal);
  if (!written) return;

  ShowSavingNotice(program_);
  FileAction action(program_.files);
  Write(record, *written, removal);

  page_.last_entry = e;
  IndexEntry& entry = index[e];
  entry.date_key = static_cast<int16_t>(DateKey(written->record.date));
  entry.account_key = static_cast<int16_t>(written->number);
  SortMonthIndex(s_, kind_.index);
  if (removal) DropRemovedEntry(index, static_cast<int16_t>(record));
  SaveMonthIndex(program_.files, s_, kind_.index);
}

}  // namespace pk
