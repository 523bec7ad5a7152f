// The $CONVERT program: turns the files of versions 1.x and 2.x of the budget program into files
// of version 3.0, renumbers the accounts of old files and deletes the files no longer needed.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace pk::convert {

// The names the folder's undo journal may hold: the converter's files, old and new, and the
// budget program's files that a journal of its own may name (whichever program starts first
// after a crash undoes it). A journal naming any other file is put aside as damaged.
std::vector<std::string> JournaledFiles();

// Runs the converter in the folder of `files` until it ends, which it always does by throwing
// ProgramEnd: status 0 when the user leaves (the menu's last item, Esc in a message box, the
// month prompt, the removal of the old files), 1 when it cannot start (no config.dat) or after
// the error box. `farewell` receives text to show on the terminal once the screen has been
// given back (the closing line of the removal), empty otherwise.
[[noreturn]] void RunConverter(Screen& screen, Console& console, Files& files,
                               std::string& farewell);

}  // namespace pk::convert
