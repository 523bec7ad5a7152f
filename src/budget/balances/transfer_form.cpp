#include "budget/balances/transfer_form.h"

#include "basic/amount_format.h"
#include "basic/dates.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/balances/balance_editing.h"
#include "budget/ui/balance_popup.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

constexpr int kFieldColumn = 67;
constexpr int kDateRow = 9, kAmountRow = 11, kFromRow = 13, kToRow = 15;
constexpr int kUpperCase = edit_mode::kExitOnExtended + edit_mode::kUpper;
constexpr int kNumberChars = edit_mode::kExitOnExtended + edit_mode::kNumberChars;
constexpr int kDigitsOnly = edit_mode::kExitOnExtended + edit_mode::kDigits;

// Edits one field from blank; F2 pages the balances pop-up and the field is edited again.
// False when the user pressed Esc.
bool EditField(Program& program, std::string& text, int row, int width, int mode) {
  for (;;) {
    text.assign(static_cast<size_t>(width), ' ');  // a field's width, from its table
    const Key k =
        program.editor.Edit(text, row, kFieldColumn, program.state.BoxAttr[box_attr::kField], mode);
    if (!k.extended && k.code == key::kEsc) return false;
    if (k.extended && k.code == key::kF2) {
      ToggleAccountPage(program);
      continue;
    }
    return true;
  }
}

void SetFormFieldColours(Program& program) {
  program.screen.Color(program.state.ColorA[color_a::kDesktop],
                       program.state.ColorB[color_b::kNormal]);
}

// The transfer date: blank takes WorkingDate; a typed one must be a valid month and day. A date
// in a month not begun yet is refused. False on Esc.
bool TakeDate(Program& program) {
  State& s = program.state;
  std::string date;
  for (;;) {
    if (!EditField(program, date, kDateRow, 5, kUpperCase)) return false;
    if (date.find('%') != std::string::npos) {
      ShowInvalidEntry(program);
      continue;
    }
    if (IsBlank(date)) {
      date = s.WorkingDate;
    } else {
      date = NormalizeDate(date);
      if (IsBlank(date)) {
        ShowInvalidEntry(program);
        continue;
      }
    }
    SetFormFieldColours(program);
    program.screen.PrintAt(kDateRow, kFieldColumn, date);
    if (IntegerValue(date.substr(0, 2)) > s.CurrentMonth) {
      program.console.Pause(1000);
      ShowMessage(program, "This month has not been begun!");
      continue;
    }
    // Only an accepted date becomes the working date, as in the entry forms: a refused one
    // must not come back as the default of the next blank date.
    s.WorkingDate = date;
    return true;
  }
}

// The amount, 0.01 to 9999.99. False on Esc.
bool TakeAmount(Program& program, std::string& text, float& amount) {
  for (;;) {
    if (!EditField(program, text, kAmountRow, 8, kNumberChars)) return false;
    if (text.find('%') != std::string::npos) text = "99999999";
    const float value = static_cast<float>(NumericValue(text));
    if (value > 9999.99f || value < 0.01f) {
      ShowInvalidEntry(program);
      continue;
    }
    amount = value;
    SetFormFieldColours(program);
    program.screen.PrintAt(kAmountRow, kFieldColumn, FormatAmount("$####.##", amount));
    return true;
  }
}

// An account number for From or To. False on Esc.
bool TakeAccount(Program& program, int row, std::string& text, int& account) {
  for (;;) {
    if (!EditField(program, text, row, 2, kDigitsOnly)) return false;
    const int n = IntegerValue(text);
    if (!TransferableAccount(program.state, n)) {
      ShowInvalidEntry(program);
      SetFormFieldColours(program);
      continue;
    }
    account = n;
    return true;
  }
}

}  // namespace

void TransferForm(Program& program, PendingTransfer& transfer) {
  if (transfer.flag == 1) return;
  transfer.receiving = "00";
  State& s = program.state;
  Screen& screen = program.screen;

  if (s.AccountCount > 17)
    ShowRightFooter(program, " Enter Info & Press <ENTER> ", 1);
  else
    ShowFooter(program, " Enter Transfer Information & Press <ENTER> ");

  Window form(program, 8, 46, 16, 77, s.BoxAttr[box_attr::kForm]);
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kLabelBack]);
  screen.PrintAt(kDateRow, 52, "Transfer Date: ");
  screen.PrintAt(kAmountRow, 49, "Transfer Amount: ");
  screen.PrintAt(kFromRow, 49, "Transfer From No. ");
  screen.PrintAt(kToRow, 51, "Transfer To No. ");
  SetFormFieldColours(program);
  screen.PrintAt(kDateRow, kFieldColumn, std::string(5, ' '));
  screen.PrintAt(kAmountRow, kFieldColumn, std::string(8, ' '));
  screen.PrintAt(kFromRow, kFieldColumn, std::string(2, ' '));
  screen.PrintAt(kToRow, kFieldColumn, std::string(2, ' '));

  std::string amount_text, from_text, to_text;
  float amount = 0;
  int from = 0, to = 0;
  if (!TakeDate(program) || !TakeAmount(program, amount_text, amount) ||
      !TakeAccount(program, kFromRow, from_text, from) ||
      !TakeAccount(program, kToRow, to_text, to))
    return;

  screen.Color(s.ColorB[color_b::kListLine], s.ColorA[color_a::kHighlightBack]);
  transfer.flag = 1;
  transfer.from = from;
  transfer.to = to;
  transfer.amount = amount;
  MoveMoney(s, from, to, amount);
  transfer.record = TransferRecord(s, from, from_text, to, amount_text);
  transfer.receiving = ReceivingText(to);
  RefreshBalanceLines(program);
}

}  // namespace pk
