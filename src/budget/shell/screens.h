// The screens the main menu opens.
#pragma once

#include "budget/shell/program.h"

namespace pk {

void EnterDebits(Program& program);      // "Checks & Debits Entry"
void EnterCredits(Program& program);     // "Deposits & Credits Entry"
void ListMenu(Program& program);         // "List Budget Transactions"
void CreditsListing(Program& program);   // "Incomes Listing"
void AccountBalances(Program& program);  // "Accounts Balances"
void UtilitiesMenu(Program& program);    // "Utilities/Configuration"
void ReportsMenu(Program& program);      // "Reports"

}  // namespace pk
