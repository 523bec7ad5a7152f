// CSV exports of online banking: a header line that names the columns (lines before it, such
// as an account number, are skipped), then one entry a line. The delimiter (comma, semicolon,
// tab or bar), the decimal comma and the order of the date's numbers are found from the file
// unless the options give them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_options.h"
#include "import/statement.h"

namespace pk::import {

// "date,payee,amount" (names date, payee, memo, amount, debit, credit, check, id, sign,
// balance, and "-" or "skip" for a column to leave out); raises StatementError naming a word
// it does not know.
std::vector<CsvColumn> CsvColumnsNamed(std::string_view list);

// "NAME" or "NAME=VALUE,VALUE" of --sign-column into the options; raises StatementError for
// an empty name or value.
void SignColumnNamed(std::string_view text, CsvOptions& options);

// The way of --amounts: "charges-positive" or "charges-negative"; nothing for another word.
std::optional<AmountSigns> AmountSignsNamed(std::string_view name);

// Raises StatementError for: a line with a quote that does not close on it (fields running
// over line ends are refused), more than 64 columns, no header naming a date, a payee and an
// amount (or debit and credit) column, a column that seems to hold the dates, the amounts or
// their direction but whose values disagree or cannot be understood, a line between entries
// that is no entry (a summary or end mark after the last entry, and lines before the first,
// are skipped and listed instead), the header of a card issuer's export that writes charges
// above 0 without options.amount_signs, that option's charges-positive where the amounts'
// direction is not their sign (debit and credit columns, a sign column), a date or amount that
// cannot be read, more than kMaxEntries entries (found while the lines are read), and a statement
// without entries.
Statement ReadCsv(std::string_view bytes, const CsvOptions& options = {});

constexpr size_t kMaxCsvColumns = 64;

}  // namespace pk::import
