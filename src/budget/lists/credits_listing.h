// The incomes listing the main menu opens.
#pragma once

#include "budget/ui/program.h"

namespace pk {

void CreditsListing(Program& program);  // "Incomes Listing"

}  // namespace pk
