// A plain-text accounting journal that hledger and ledger both read. Each budget account is
// an envelope under budget:, incomes are under income:, checks are expenses: paid from their
// envelope. Each begun month and the end are checked with balance assertions against what the
// files hold, with a budget:adjustments posting wherever the records do not explain a balance,
// so the envelopes end at the balances of $account.bal to the cent.
#pragma once

#include <string>

#include "export/entries.h"

namespace pk {

std::string Journal(const Ledger& ledger, int year);

}  // namespace pk
