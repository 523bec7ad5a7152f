// "Reset Configuration & Data": the two warnings, then the files of a new folder.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Asks twice; after two yeses the defaults replace the tables and every data file is
// deleted and written anew, all as one action. True when the reset was carried out.
bool ResetConfigData(Program& program);

}  // namespace pk
