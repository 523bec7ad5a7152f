// Start-up, the restart point, the main menu, the program-wide error handler and the exit
// dialogue of the budget program.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Runs the program from start-up until it ends; returns the exit status. Throws nothing but
// what the console throws when its keys run out (ScriptEnd in tests).
int RunBudgetProgram(Program& program);

}  // namespace pk
