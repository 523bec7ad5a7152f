// Transfers between accounts in the books: which accounts money may move between, the move
// itself in memory, and the debit record that documents it.
#pragma once

#include <string>

#include "budget/books/posting.h"
#include "budget/model/state.h"

namespace pk {

// The transfer the balances screen holds until it is saved.
struct PendingTransfer {
  int flag = 0;                  // 1 once a transfer was entered
  DebitFields record;            // for PostDebit: ID "****", the date, the texts, From as typed
  std::string receiving = "00";  // the To account as two digits
  int from = 0, to = 0;          // the accounts, 40 for the Expendable balance
  float amount = 0;
};

// Moves the pending transfer's amount back (when its record could not be posted).
void UndoTransfer(State& state, const PendingTransfer& transfer);

// The record texts of a transfer of amount_text (as typed) from account `from` (from_text as
// typed) to account `to`, dated WorkingDate.
DebitFields TransferRecord(const State& state, int from, const std::string& from_text, int to,
                           const std::string& amount_text);
// The receiving-account text of account 1..40: two digits, "05", "12", "40".
std::string ReceivingText(int to);

// Accounts money may come from or go to: the Expendable account (40), and every named account
// up to AccountCount that is not an Expendable sub-account.
bool TransferableAccount(const State& state, int account);
// Moves `amount` from account `from` to account `to` (40 for the Expendable balance) in memory,
// in single precision and not rounded.
void MoveMoney(State& state, int from, int to, float amount);

}  // namespace pk
