// The $CONVERT program: turns the files of versions 1.x and 2.x of the budget program into files
// of version 3.0, renumbers the accounts of old files and deletes the files no longer needed.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace pk::convert {

// Runs the converter in the folder of `files` until it ends, which it always does by throwing
// ProgramEnd: status 0 when the user leaves (the menu's last item, Esc in a message box, the
// month prompt, the removal of the old files), 1 when it cannot start (no config.dat) or after
// the error box. `farewell` receives text to show on the terminal once the screen has been
// given back (the closing line of the removal), empty otherwise.
[[noreturn]] void RunConverter(Screen& screen, Console& console, Files& files,
                               std::string& farewell);

}  // namespace pk::convert
