#include "convert/converter.h"

namespace pk::convert {

// Not built yet.
int RunConverter(Screen&, Console&, Files&, Devices&) { return 0; }

}  // namespace pk::convert
