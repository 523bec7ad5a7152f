// What the cells of a CSV statement's header line mean: which column holds the entries'
// dates, their amounts (or debits and credits), payees and the rest, from the names banks
// give them in several languages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_options.h"

namespace pk::import {

// A header cell as its meaning is looked up: code page 437 folded to plain lower-case
// letters, without a part in parentheses, a currency code at the end or punctuation.
std::string HeaderKey(std::string_view cell);

// Where the columns are; -1 for a column the statement does not have.
struct CsvLayout {
  std::vector<std::string> names;  // the header's cells; empty with --columns
  int date = -1, payee = -1, memo = -1, amount = -1, debit = -1, credit = -1, check = -1, id = -1,
      balance = -1;
  // Columns as surely the entries' date (or amount) as the one taken: their values must
  // agree with it on every line, else which to take is not known.
  std::vector<int> other_dates, other_amounts;
  // The column that says money out or in: given, or sure by its name ("Af Bij", "Soll/Haben").
  int sign = -1;
  bool sign_given = false;
  // Columns that may say it ("Transaction Type", an unnamed column): one is taken when all of
  // its values are such words.
  std::vector<int> maybe_signs;
  size_t needed = 0;  // the cells an entry's line must have

  std::string NameOf(int column) const;
};

// The layout a header line names; nothing when it does not name a date, a payee (or memo)
// and an amount (or debit and credit). Raises StatementError for a column the options name
// that is not there, and for two columns that are both sure to say money out or in.
std::optional<CsvLayout> LayoutOfHeader(const std::vector<std::string>& cells,
                                        const CsvOptions& options);

// The layout of --columns.
CsvLayout LayoutOfColumns(const std::vector<CsvColumn>& columns, const CsvOptions& options);

// Why a line that looks most like a header does not name the columns needed, for the
// message: "no amount column (\"Shipping and Handling Amount\" only contains the word)".
std::string WhyNoHeader(const std::vector<std::string>& cells);

// The columns that make the header that of a card issuer's export whose signed amounts are
// charges above 0 and payments and refunds below 0 ("column \"Card Member\""), for the message;
// empty when none do.
std::string ChargesPositiveColumns(const CsvLayout& layout);

// Whether a value of a sign column means money out (true) or in (false); nothing when it is
// none of the words known, or of `money_out` given (then any other non-blank value is in).
std::optional<bool> MoneyOut(std::string_view value, const std::vector<std::string>& money_out);

}  // namespace pk::import
