// What $config.dat holds of an account or an income row: its name, type and budget (for an
// income, its amount per payment), three items in that order. The reader and the writer of
// the file both go through these, so a row maps to its items in one place.
#pragma once

#include "basic/csv_text.h"
#include "budget/model/state.h"

namespace pk {

// Names and types are fixed-width fields everywhere else; a hand-edited file may hold them
// shorter or longer, and they are fitted to 10 and 2 characters as they are read.
void ReadConfigItems(CsvReader& in, AccountRow& row);
void ReadConfigItems(CsvReader& in, IncomeRow& row);
void WriteConfigItems(CsvWriter& out, const AccountRow& row);
void WriteConfigItems(CsvWriter& out, const IncomeRow& row);
// Copies the three items of `from` into `to`, leaving the rest of `to` (balances, memorized
// entry) as it is.
void CopyConfigItems(const AccountRow& from, AccountRow& to);
void CopyConfigItems(const IncomeRow& from, IncomeRow& to);

}  // namespace pk
