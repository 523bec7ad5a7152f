// QIF, the Quicken Interchange Format many banks still offer: "!Type:Bank" (or CCard, Cash,
// Oth A, Oth L) and then one record per entry, a line per field (D date, T or U amount,
// P payee, M memo, N check number), each record ended by "^".
#pragma once

#include <string_view>

#include "import/statement.h"
#include "import/statement_dates.h"

namespace pk::import {

struct QifOptions {
  DateOrder date_order = DateOrder::kUnknown;  // detected when unknown
  bool decimal_comma = false;
  bool decimal_comma_given = false;  // else detected
};

// Raises StatementError for a file that is not QIF or has a record without a date or an
// amount, a date or amount that cannot be read, or a last record cut short.
Statement ReadQif(std::string_view bytes, const QifOptions& options = {});

bool LooksLikeQif(std::string_view bytes);

}  // namespace pk::import
