// The "[ Incomes ]" box beside the credit form and the credit edit form.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// mode 1 draws the box with its title and lines; modes 2 and 4 leave the screen as it is.
void ShowIncomeList(Program& program, int mode);

}  // namespace pk
