// The reports menu the main menu opens.
#pragma once

#include "budget/ui/program.h"

namespace pk {

void ReportsMenu(Program& program);  // "Reports"

}  // namespace pk
