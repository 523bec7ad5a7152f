// The spreadsheet formats, RFC 4180: CRLF line ends, a header row, fields quoted where they
// hold a comma, a quote or a line end.
#pragma once

#include <string>

#include "export/entries.h"

namespace pk {

// One row per live entry of both transaction files, in date order; the last column says
// whether the row counts toward the money in and out ("yes": deposits and debits).
std::string EntriesCsv(const Ledger& ledger, int year);
// One row per named account and the Expendable account: type, budgets and balance.
std::string BalancesCsv(const BudgetFolder& folder);

}  // namespace pk
