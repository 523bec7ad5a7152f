// The pure readers of the budget program's text data files: bytes in, tables of a State out,
// nothing shown, created or written. The start-up loads through them, and so does every other
// program that reads a budget folder. Each raises BasicError on a damaged file and changes the
// state only when the whole file was read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "budget/model/state.h"

namespace pk {

// $config.dat: DisplayMode and VersionMark, then, unless VersionMark is "Reserved" (a file
// of an earlier version, whose layout differs), the account and income tables.
void ParseConfig(std::string bytes, State& state);

// $account.bal: Balance(1..39), ExpendableBalance and CurrentMonth.
void ParseBalances(std::string bytes, State& state);

// debits.idx or credits.idx into the month index of its kind.
// `records_on_file` gives the record count of the matching .dat file, which every used entry
// must point inside, or -1 when that file is missing (its absence is reported where it is
// needed); it is asked only when the index was read and has entries.
using RecordCount = std::function<int32_t()>;
// The credit index reader takes the groups of three numbers after the count until the end of
// the file, whatever the count says, as the program always did; only entries 1..count are
// used. The debit index reader reads count groups.
void ParseMonthIndex(std::string bytes, const RecordCount& records_on_file, MonthIndex& index);

}  // namespace pk
