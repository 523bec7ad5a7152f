// "Transfer Monies": moves an amount from one account to another (the Expendable account 40
// included) in memory and prepares the debit record that documents the move. The balances
// screen posts the record when it is saved and puts the balances back when it is cancelled.
#pragma once

#include "budget/books/transfer.h"
#include "budget/ui/program.h"

namespace pk {

// The transfer form. Does nothing when a transfer is pending already; Esc leaves the transfer
// as it was (only WorkingDate keeps a date that was accepted).
void TransferForm(Program& program, PendingTransfer& transfer);

}  // namespace pk
