#include "budget/books/month_begin.h"

#include "basic/dates.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/transaction_record.h"
#include "budget/model/entry_ids.h"
#include "budget/model/money_rules.h"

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
  marker.fields.id = entry_id::kBeginMarker;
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
      slot == kAccountSlots ? "Expendable" : TrimRight(state.Account(slot).name);
  notation.fields.item = FitField(name + " Account", 18);
  notation.fields.amount = CarriedAmountText(carried);
  notation.fields.account = "";
  return notation;
}

void ApportionMonthFunds(State& state, int direction) {
  for (int i = 1; i < kAccountSlots; ++i)
    state.Account(i).balance =
        static_cast<float>(state.Account(i).balance + direction * MonthlyBudget(state.Account(i)));
  state.ExpendableBalance = static_cast<float>(
      state.ExpendableBalance + direction * static_cast<double>(state.ExpendableAmount));
}

MonthBeginPosting WritePreviousMonthNotations(Files& files, State& s, int month) {
  DebitPosting marker = BeginMarker(month);
  const Posting refused = PostDebit(files, s, marker.fields, marker.receiving);
  if (refused != Posting::kPosted) return {false, refused};
  for (int slot = 1; slot <= kAccountSlots; ++slot) {
    const float carried = s.Account(slot).carried_balance;
    if (carried == 0) continue;
    DebitPosting notation = PreviousBalanceNotation(s, month, slot, carried);
    // The next notations would be refused for the same reason.
    const Posting posting = PostDebit(files, s, notation.fields, notation.receiving);
    if (posting != Posting::kPosted) return {true, posting};
  }
  return {true, Posting::kPosted};
}

}  // namespace pk
