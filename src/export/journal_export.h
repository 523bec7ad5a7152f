// A plain-text accounting journal that hledger and ledger both read. Each budget account is
// an envelope under budget:, incomes are under income:, checks are expenses: paid from their
// envelope. Each begun month and the end are checked with balance assertions against what the
// files hold, with a budget:adjustments posting wherever the records do not explain a balance,
// so the envelopes end at the balances of $account.bal to the cent.
#pragma once

#include <string>
#include <vector>

#include "export/entries.h"
#include "export/years.h"

namespace pk {

std::string Journal(const Ledger& ledger, int year);

// The years one after the other, oldest first. A year that is over (a year-end set) ends with
// a "Closing balances" transaction that empties each envelope into equity:closing balances; the
// next year opens with "Opening balances" of the same amounts, and where its own records begin
// from other balances, "Balances changed between the years" posts the difference against
// budget:adjustments.
std::string YearsJournal(const std::vector<const KeptYear*>& years);

}  // namespace pk
