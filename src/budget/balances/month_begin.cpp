#include "budget/balances/month_begin.h"

#include "basic/dates.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/transaction_record.h"
#include "budget/shell/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

constexpr int kAmountWidth = 8;  // the amount field of a record

// The plain text of a carried balance for the record's amount field. A value of 10000 or more
// would lose its last digit to the field width with the leading blank, so it goes without the
// blank (it is read back the same either way).
std::string CarriedAmountText(float carried) {
  std::string text = PlainText(carried);
  if (text.size() > kAmountWidth && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

std::string MonthBeginDate(int month) {
  const std::string digits = PlainTextInt(month).substr(1);
  return (month < 10 ? "0" + digits : digits) + "/01";
}

DebitPosting BeginMarker(int month) {
  DebitPosting marker;
  marker.receiving = "  ";
  marker.fields.id = "-+-+";
  marker.fields.date = MonthBeginDate(month);
  marker.fields.payee = FitField("<<<Begin " + MonthName(month) + ">>>", 25);
  marker.fields.item = std::string(17, '-');
  marker.fields.amount = "0";
  marker.fields.account = "";
  return marker;
}

DebitPosting PreviousBalanceNotation(const State& state, int month, int slot, float carried) {
  DebitPosting notation;
  const std::string number = PlainTextInt(slot);
  notation.receiving = number.substr(number.size() - 2);
  notation.fields.id = carried < 0 ? entry_id::kSubtraction : entry_id::kAddition;
  notation.fields.date = MonthBeginDate(month);
  notation.fields.payee = "<Previous Month Balance> ";
  const std::string name =
      slot == kAccountSlots ? "Expendable" : TrimRight(state.AccountName[slot]);
  notation.fields.item = FitField(name + " Account", 18);
  notation.fields.amount = CarriedAmountText(carried);
  notation.fields.account = "";
  return notation;
}

double MonthlyFunds(const State& state, int account) {
  const double budget = state.AccountBudget[account];
  return state.AccountType[account] == "EW" ? budget * 52 / 12 : budget;
}

void ApportionMonthFunds(State& state, int direction) {
  for (int i = 1; i < kAccountSlots; ++i)
    state.Balance[i] = static_cast<float>(state.Balance[i] + direction * MonthlyFunds(state, i));
  state.ExpendableBalance = static_cast<float>(
      state.ExpendableBalance + direction * static_cast<double>(state.ExpendableAmount));
}

void BeginNewMonth(Program& program, int& pending_month) {
  State& s = program.state;
  if (s.CurrentMonth == 12) {
    ShowMessage(program, "You must end year after December!");
    return;
  }
  const int month = IntegerValue(s.WorkingDate.substr(0, 2));
  const std::string name = MonthName(month);

  // The index is sorted by date key: walk back over the entries of this month and later.
  const int first_key = month * 100;
  for (int i = s.DebitCount; i >= 1 && s.DebitIndex[i].date_key >= first_key; --i) {
    if (s.DebitIndex[i].account_key == kBeginMarkerKey) {
      ShowMessage(program, "You Cannot Begin " + name + " Again!");
      return;
    }
  }
  for (int i = s.DebitCount; i >= 1 && s.DebitIndex[i].date_key >= first_key; --i) {
    if (s.DebitIndex[i].date_key > first_key) {
      ShowMessage(program, name + " debits must be deleted!");
      return;
    }
  }

  for (int slot = 1; slot < kAccountSlots; ++slot) s.CarriedBalance[slot] = s.Balance[slot];
  s.CarriedBalance[kAccountSlots] = s.ExpendableBalance;

  Window box(program, 7, 20, 13, 61, s.BoxAttr[box_attr::kErrorScreen]);
  Screen& screen = program.screen;
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(8, 27, "You about to begin " + name + ".");
  screen.PrintAt(10, 23, "Funds will be added to all Accounts.");
  screen.PrintAt(12, 26, "Do you wish to continue (y/N)?");
  const Key answer = program.console.GetKey();
  if (!answer.extended && (answer.code == 'Y' || answer.code == 'y')) {
    pending_month = month;
    ApportionMonthFunds(s, 1);
  }
}

bool WritePreviousMonthNotations(Program& program, int month) {
  State& s = program.state;
  DebitPosting marker = BeginMarker(month);
  if (!PostDebit(program, marker.fields, marker.receiving)) return false;
  for (int slot = 1; slot <= kAccountSlots; ++slot) {
    const float carried = s.CarriedBalance[slot];
    if (carried == 0) continue;
    DebitPosting notation = PreviousBalanceNotation(s, month, slot, carried);
    // A refused notation has been reported; the next ones would only repeat the message.
    if (!PostDebit(program, notation.fields, notation.receiving)) break;
  }
  return true;
}

}  // namespace pk
