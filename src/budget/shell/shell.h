// Start-up, the restart point, the main menu, the program-wide error handler and the exit
// dialogue of the budget program.
#pragma once

#include <string>
#include <vector>

#include "budget/ui/program.h"

namespace pk {

// The names the undo journals of the folder and of drive A: may hold: the program's own files
// and the converter's. A journal naming any other file is put aside as damaged. The start sets
// them on the program's files.
std::vector<std::string> JournaledFiles();

// Runs the program from start-up until it ends; returns the exit status. Throws nothing but
// what the console throws when its keys run out (ScriptEnd in tests).
int RunBudgetProgram(Program& program);

}  // namespace pk
