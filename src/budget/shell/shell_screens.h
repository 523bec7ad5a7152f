// The screens of the program shell: the clock dialog, the loading screen, the main menu and
// the exit dialogue.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Asks for the month and day when the system clock is wrong; a valid MM/DD becomes the working
// date. Esc ends the program.
void ClockDialog(Program& program);
// The loading screen shown while the balances and month indexes are read.
void ShowLoadingScreen(Program& program);
// The main menu; it returns only by an exception (the end of the program, an error or the
// restart request).
[[noreturn]] void MainMenu(Program& program);
// "Exit Program": ends the program, after a backup to drive A: if the user wants one, or
// returns to the main menu on Esc (and when drive A: is not ready).
void ExitDialogue(Program& program);

}  // namespace pk
