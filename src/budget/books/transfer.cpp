#include "budget/books/transfer.h"

#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/transaction_record.h"
#include "budget/model/money_rules.h"

namespace pk {

// A free slot is refused too: its balance is dropped when the balances are saved, and the
// money with it.
bool TransferableAccount(const State& s, int n) {
  if (n == kAccountSlots) return true;
  if (n < 1 || n >= kAccountSlots || n > s.AccountCount) return false;
  return !IsExpendableSubAccount(s, n) && !IsBlank(s.Account(n).name);
}

// Slot 40 of Balance stands for the Expendable balance while the money moves.
void MoveMoney(State& s, int from, int to, float amount) {
  s.Account(kAccountSlots).balance = s.ExpendableBalance;
  s.Account(from).balance -= amount;
  s.Account(to).balance += amount;
  s.ExpendableBalance = s.Account(kAccountSlots).balance;
}

std::string ReceivingText(int to) {
  const std::string digits = PlainTextInt(to).substr(1);
  return to < 10 ? "0" + digits : digits;
}

DebitFields TransferRecord(const State& state, int from, const std::string& from_text, int to,
                           const std::string& amount_text) {
  DebitFields record;
  record.id = entry_id::kNotation;
  record.date = state.WorkingDate;
  record.payee = "Transfer to \"" + TrimRight(state.Account(to).name) + "\"";
  record.item = "From \"" + TrimRight(state.Account(from).name) + "\"";
  record.amount = amount_text;
  record.account = from_text;
  return record;
}

void UndoTransfer(State& state, const PendingTransfer& transfer) {
  MoveMoney(state, transfer.to, transfer.from, transfer.amount);
}

}  // namespace pk
