#include "budget/lists/credit_edit.h"

#include <array>
#include <cmath>
#include <string>

#include "basic/dates.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/balances_file.h"
#include "budget/files/file_names.h"
#include "budget/files/month_index.h"
#include "budget/lists/entry_choice.h"
#include "budget/lists/entry_edit.h"
#include "budget/model/money_rules.h"
#include "budget/ui/common_screens.h"

namespace pk {

namespace {

constexpr EditKind kCreditEdit = {MonthIndexKind::kCredits,
                                  "Credit",
                                  {8, 32, 44},
                                  {nullptr, "     Payee", " Income No.", 1},
                                  {7, 30, 17, 70},
                                  SideBox::kIncomes,
                                  false,
                                  false,
                                  IsNotationId,
                                  21};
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

// The old deposit's effect on the Expendable balance is undone and the new one's made; the
// net change since the screen opened is noted as a "Credit Correction" in debits.dat.
class CreditEdit : public EntryEdit {
 public:
  CreditEdit(Program& program, ListPage& page, RecordFile& credits)
      : EntryEdit(program, page, credits, kCreditEdit),
        opened_balance_(program.state.ExpendableBalance) {}

 private:
  std::array<std::string, 4> RemovalLines() const override;
  bool CheckNumber(std::string& income) override;
  std::optional<Written> Prepare(bool removal) override;
  void Write(int32_t record, const Written& written, bool removal) override;
  void AppendNotation(float change, const std::string& date_text);

  const float opened_balance_;  // ExpendableBalance when the screen opened
  float balance_ = 0;           // the Expendable balance as the save leaves it
  float change_ = 0;            // its change since the screen opened, in whole cents
};

std::array<std::string, 4> CreditEdit::RemovalLines() const {
  return {"You have elected to remove this Credit.", "It will be deleted and, if required,",
          "the Expendable Acct. will be corrected.", ""};
}

bool CreditEdit::CheckNumber(std::string& income) {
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

// A removed credit keeps its place with its date in the item field. A notation that would
// not fit refuses the save.
std::optional<EntryEdit::Written> CreditEdit::Prepare(bool removal) {
  Written written;
  if (removal) {
    written.record = {"99", entry_id::kRemoved, "12/32 ", "", Chosen().date, "D E L E ", ""};
  } else {
    written.record = {"99",
                      entry_id::kAddition,
                      Text(EntryField::kDate),
                      Text(EntryField::kPayee),
                      Text(EntryField::kItem),
                      Text(EntryField::kAmount),
                      Text(EntryField::kNumber)};
  }
  written.number = removal ? 0 : RoundToInt(NumericValue(written.record.account));

  float balance = Deposit(s_, s_.ExpendableBalance, old_amount_, old_number_, -1);
  if (!removal)
    balance =
        Deposit(s_, balance, ToSingle(NumericValue(written.record.amount)), written.number, 1);
  balance_ = RoundToCents(balance);
  // Both balances are whole cents, their single-precision difference seldom is: the change
  // is noted in whole cents, or a cent would be written as the cut exponent form " 1.00002".
  change_ = RoundToCents(double{balance_} - opened_balance_);
  if (change_ != 0) {
    if (s_.DebitIndex.full()) {
      ShowMessage(program_, "The month index is full!");
      return std::nullopt;
    }
    if (program_.files.Exists(kDebitsFile) &&
        program_.files.OpenRecords(kDebitsFile, kRecordLength).Count() >= kMaxRecords) {
      ShowMessage(program_, "DEBITS.DAT file is full!");
      return std::nullopt;
    }
  }
  return written;
}

void CreditEdit::Write(int32_t record, const Written& written, bool removal) {
  records_.Write(record, written.record.Bytes());
  s_.ExpendableBalance = balance_;
  const std::string date_text = removal ? Chosen().date : Text(EntryField::kDate);
  if (change_ < 0) {
    AppendNotation(change_, date_text);
  } else if (change_ > 0) {
    records_.Close();
    AppendNotation(change_, date_text);
    records_ = program_.files.OpenRecords(kCreditsFile, kRecordLength);
  }
  SaveBalances(program_.files, program_.state);
}

}  // namespace

void EditCreditEntry(Program& program, ListPage& page, RecordFile& credits) {
  CreditEdit(program, page, credits).Run();
}

}  // namespace pk
