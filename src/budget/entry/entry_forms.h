// The entry forms the main menu opens.
#pragma once

#include "budget/ui/program.h"

namespace pk {

void EnterDebits(Program& program);   // "Checks & Debits Entry"
void EnterCredits(Program& program);  // "Deposits & Credits Entry"

}  // namespace pk
