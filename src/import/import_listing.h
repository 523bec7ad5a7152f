// The dry run's list: each entry of a statement as it was read and what becomes of it, as a
// table of aligned columns for a person or as CSV for a program.
#pragma once

#include <ostream>

#include "import/queue_merge.h"
#include "import/statement.h"

namespace pk::import {

enum class ListFormat { kText, kCsv };

// One line per entry (date, check number, payee, amount, debit or credit, what becomes of
// it, with the entry of the books it matches), then one per part of the statement left out
// or skipped, with the reason. Text is written as UTF-8.
void WriteListing(const Statement& statement, const MergeResult& merge, ListFormat format,
                  std::ostream& out);

}  // namespace pk::import
