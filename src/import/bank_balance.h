// The bank's closing balance beside the envelopes: the sum of the accounts' balances and the
// Expendable balance once the waiting entries were posted, and the difference, so that a user
// sees at once whether the month agrees with the bank.
#pragma once

#include <string>
#include <vector>

#include "budget/files/import_queue.h"
#include "budget/files/payee_rules.h"
#include "budget/model/state.h"
#include "import/entry_matching.h"
#include "import/statement.h"
#include "platform/files.h"

namespace pk::import {

// The lines to print; none when the statement gives no closing balance. `state` holds the
// folder's configuration and balances; `typed` its typed entries (for the income a deposit
// went to before). A waiting debit lowers the envelopes by its amount; a waiting deposit
// raises them by what it brings beyond its income's budgeted amount (all of it for an
// unscheduled income), the income being the one F7 would suggest (a payee rule, else the
// last deposit from the same payer); a deposit whose income is not known is not counted,
// and the lines say so.
std::vector<std::string> BankBalanceLines(const Statement& statement, const State& state,
                                          const ImportQueue& queue,
                                          const std::vector<PayeeRule>& rules,
                                          const std::vector<BookEntry>& typed);

// The same for a folder: its configuration, balances and payee rules read from its files
// (rules that are no rules are not used, and a line says so).
std::vector<std::string> BankBalanceLinesOf(const Statement& statement, const Files& files,
                                            const ImportQueue& queue,
                                            const std::vector<BookEntry>& typed);

}  // namespace pk::import
