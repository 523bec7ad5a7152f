// The balances screen the main menu opens.
#pragma once

#include "budget/ui/program.h"

namespace pk {

void AccountBalances(Program& program);  // "Accounts Balances"

}  // namespace pk
