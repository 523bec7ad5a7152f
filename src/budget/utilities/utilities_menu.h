// The utilities menu the main menu opens, and its two small operations.
#pragma once

#include "budget/ui/program.h"

namespace pk {

void UtilitiesMenu(Program& program);  // "Utilities/Configuration"

// "Are You Sure (y/N)?"; on a yes flips DisplayMode, saves $config.dat and raises the program
// restart request, which applies the other colour scheme.
void SwitchDisplay(Program& program);

// Asks for a new working date. Ctrl+F11 in the date field sets the month-reset mark: the date
// then also makes its month CurrentMonth, which is saved with the balances.
void NewWorkingDate(Program& program);

}  // namespace pk
