#include "budget/lists/debit_edit.h"

#include <array>
#include <string>

#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/balances_file.h"
#include "budget/lists/entry_choice.h"
#include "budget/lists/entry_edit.h"
#include "budget/model/money_rules.h"
#include "budget/ui/common_screens.h"

namespace pk {

namespace {

constexpr EditKind kDebitEdit = {MonthIndexKind::kDebits,
                                 "Debit",
                                 {7, 40, 52},
                                 {"  Item No.", "     Payee", "Account No.", 2},
                                 {6, 38, 18, 78},
                                 SideBox::kAccountBalances,
                                 true,
                                 true,
                                 IsProgramMadeId,
                                 22};

// An account number used to reach a balance: 1 to 40, the Expendable account for "EX".
int BalanceSlot(const State& s, int account) {
  CheckedAccountNumber(account);
  return ChargedAccount(s, account);
}

// An edit gives the old amount back to the old account and charges the new amount to the new
// one; a removal only gives it back. Under the override no balance changes.
class DebitEdit : public EntryEdit {
 public:
  DebitEdit(Program& program, ListPage& page, RecordFile& debits)
      : EntryEdit(program, page, debits, kDebitEdit) {}

 private:
  std::array<std::string, 4> RemovalLines() const override;
  bool CheckNumber(std::string& account) override;
  std::optional<Written> Prepare(bool removal) override;
  void Write(int32_t record, const Written& written, bool removal) override;

  BalanceColumn balances_{};  // as the save leaves them, the Expendable balance in slot 40
};

std::array<std::string, 4> DebitEdit::RemovalLines() const {
  return {"You have elected to remove this Debit.", "It will be deleted and the effected",
          std::string("account will") + (override_ ? "  NOT " : "") + " be credited.",
          override_ ? "------<Delete Inhibit Override Active!>------" : ""};
}

bool DebitEdit::CheckNumber(std::string& account) {
  if (IsBlank(account)) {
    account = kExpendableText;
    Print(EntryField::kNumber, account);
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

// A removed debit keeps its place with its date in the payee field.
std::optional<EntryEdit::Written> DebitEdit::Prepare(bool removal) {
  if (removal) {
    Text(EntryField::kId) = entry_id::kRemoved;
    Text(EntryField::kDate) = "12/32 ";
    Text(EntryField::kPayee) = Chosen().date;
    Text(EntryField::kItem) = "D E L E A T E D";
    Text(EntryField::kAmount) = std::string(8, ' ');
    Text(EntryField::kNumber) = kExpendableText;
  }
  const int new_account = RoundToInt(NumericValue(Text(EntryField::kNumber)));
  balances_ = BalancesOf(s_);
  if (!override_) {
    balances_[kExpendable] = s_.ExpendableBalance;
    const auto old_slot = static_cast<size_t>(BalanceSlot(s_, old_number_));
    balances_[old_slot] = RoundToCents(double{balances_[old_slot]} + old_amount_);
    const auto new_slot = static_cast<size_t>(BalanceSlot(s_, new_account));
    const float new_amount = ToSingle(NumericValue(Text(EntryField::kAmount)));
    balances_[new_slot] = RoundToCents(double{balances_[new_slot]} - new_amount);
  }
  return Written{{"00", Text(EntryField::kId), Text(EntryField::kDate), Text(EntryField::kPayee),
                  Text(EntryField::kItem), Text(EntryField::kAmount), Text(EntryField::kNumber)},
                 new_account};
}

void DebitEdit::Write(int32_t record, const Written& written, bool) {
  records_.Write(record, written.record.Bytes());
  if (override_) return;
  SetBalances(s_, balances_);
  s_.ExpendableBalance = RoundToCents(balances_[kExpendable]);
  SaveBalances(program_.files, program_.state);
}

}  // namespace

void EditDebitEntry(Program& program, ListPage& page, RecordFile& debits) {
  DebitEdit(program, page, debits).Run();
}

}  // namespace pk
