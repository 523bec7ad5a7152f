// "Transfer Monies": moves an amount from one account to another (the Expendable account 40
// included) in memory and prepares the debit record that documents the move. The balances
// screen posts the record when it is saved and puts the balances back when it is cancelled.
#pragma once

#include <string>

#include "budget/entry/posting.h"
#include "budget/shell/program.h"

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

// The transfer form. Does nothing when a transfer is pending already; Esc leaves the transfer
// as it was (only WorkingDate keeps a date that was accepted).
void TransferForm(Program& program, PendingTransfer& transfer);

}  // namespace pk
