#include "budget/screens.h"

namespace pk {

// Not built yet: returns to the main menu at once.
void UtilitiesMenu(Program&) {}

}  // namespace pk
