// CSV exports of online banking: a header line that names the columns (lines before it, such
// as an account number, are skipped), then one entry a line. The delimiter (comma, semicolon,
// tab or bar), the decimal comma and the order of the date's numbers are found from the file
// unless the options give them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/statement.h"
#include "import/statement_dates.h"

namespace pk::import {

enum class CsvColumn { kSkip, kDate, kPayee, kMemo, kAmount, kDebit, kCredit, kCheck, kId };

struct CsvOptions {
  char delimiter = 0;              // 0: detected
  std::vector<CsvColumn> columns;  // empty: from the header line
  DateOrder date_order = DateOrder::kUnknown;
  bool decimal_comma = false;
  bool decimal_comma_given = false;
};

// "date,payee,amount" (names date, payee, memo, amount, debit, credit, check, id, and "-" or
// "skip" for a column to leave out); raises StatementError naming a word it does not know.
std::vector<CsvColumn> CsvColumnsNamed(std::string_view list);

// Raises StatementError for: a line with a quote that does not close on it (fields running
// over line ends are refused), more than 64 columns, no header naming a date, a payee and an
// amount (or debit and credit) column, a line with fewer columns than those need, or a date
// or amount that cannot be read.
Statement ReadCsv(std::string_view bytes, const CsvOptions& options = {});

constexpr size_t kMaxCsvColumns = 64;

}  // namespace pk::import
