// The list menu the main menu opens.
#pragma once

#include "budget/ui/program.h"

namespace pk {

void ListMenu(Program& program);  // "List Budget Transactions"

}  // namespace pk
