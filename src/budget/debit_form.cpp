#include "budget/screens.h"

namespace pk {

// Not built yet: returns to the main menu at once.
void EnterDebits(Program&) {}

}  // namespace pk
