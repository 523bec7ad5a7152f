// What a CSV statement's reader is told: the delimiter, the columns, the order of the dates'
// numbers, the decimal mark, the columns of the dates and of the amounts' direction, and which
// way a signed amount goes.
#pragma once

#include <string>
#include <vector>

#include "import/statement_dates.h"

namespace pk::import {

enum class CsvColumn {
  kSkip,
  kDate,
  kPayee,
  kMemo,
  kAmount,
  kDebit,
  kCredit,
  kCheck,
  kId,
  kSign,     // says whether the amount beside it is money out or money in
  kBalance,  // the account's balance after the entry
};

// Which way a signed amount goes: as a bank account's statement writes it (money out below
// 0), or as many card issuers write theirs (a charge above 0, a payment or refund below 0).
enum class AmountSigns {
  kNotGiven,  // the bank's way, except for a card issuer's export known to write
              // charges above 0: that is refused rather than read either way
  kChargesNegative,
  kChargesPositive,
};

struct CsvOptions {
  char delimiter = 0;              // 0: detected
  std::vector<CsvColumn> columns;  // empty: from the header line
  DateOrder date_order = DateOrder::kUnknown;
  bool decimal_comma = false;
  bool decimal_comma_given = false;
  // The header's name of the column that holds the entries' dates; empty: the booking or
  // transaction date found from the names.
  std::string date_column;
  // The header's name of the column that tells money out from money in ("sign" with
  // --columns), and its values that mean money out (every other value then means money in);
  // without values, the usual words (debit, DR, D, Af, Soll, S, ...) and their opposites.
  std::string sign_column;
  std::vector<std::string> money_out;
  AmountSigns amount_signs = AmountSigns::kNotGiven;
};

}  // namespace pk::import
