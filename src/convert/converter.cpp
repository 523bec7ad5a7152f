#include "convert/converter.h"

#include <new>

#include "basic/error.h"
#include "convert/config_files.h"
#include "convert/context.h"
#include "convert/operations.h"
#include "convert/screens.h"

namespace pk::convert {

std::vector<std::string> JournaledFiles() {
  return {"config.dat",   "accounts.bal", "debits.dat",   "credits.dat",  "debits.idx",
          "credits.idx",  "ndebits.dat",  "ncredits.dat", "ndebits.idx",  "$config.dat",
          "$account.bal", "$account.inf", "pursecfg.exe", "pursekep.pnd", "pursekep.que"};
}

void RunConverter(Screen& screen, Console& console, Files& files, std::string& farewell) {
  farewell.clear();
  Converter cv(screen, console, files, farewell);
  // Every error ends in the error box, which ends the program.
  try {
    if (!files.Exists("config.dat")) {
      ShowConverterMessage(cv, "CONFIG.DAT file was not found!", 1);
      EndProgram(cv, 1);
    }
    const ConfigHead head = ReadOldConfigHead(files.ReadAll("config.dat"));
    // Must come before DrawDesktop, so the desktop already has the configured colours.
    cv.colors = ColorSchemeFor(head.display_flag);
    DrawDesktop(cv);
    RunMenu(cv);
  } catch (const BasicError& e) {
    ShowConverterError(cv, e.number());
  } catch (const std::bad_alloc&) {
    ShowConverterError(cv, 7);  // out of memory
  }
}

}  // namespace pk::convert
