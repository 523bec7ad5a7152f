// pursekep-convert: the $CONVERT program in a terminal. It works in the current folder and
// takes no arguments besides --help (or -h) and --version.

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "basic/error.h"
#include "convert/converter.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/terminal_console.h"

namespace {

constexpr const char* kUsage =
    "Usage: pursekep-convert [-h | --help | --version]\n"
    "\n"
    "Converts the files of PURSEKEEP versions 1.x and 2.x in the current folder (config.dat,\n"
    "accounts.bal, debits.dat, credits.dat, debits.idx) into the files of version 3.0, can\n"
    "renumber the accounts of the old files, and removes the old files once they are no longer\n"
    "needed. It runs full screen in a terminal of at least 80x25. See man pursekep-convert\n"
    "and the guide PURSEKEP.DOC, which pursekep --help names.\n";

constexpr const char* kVersion = "pursekep-convert (PURSEKEEP - Convert Files Utility) 3.0\n";

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::fputs(kVersion, stdout);
      return 0;
    }
    std::fprintf(stderr, "pursekep-convert: unexpected argument '%s'\n", argv[1]);
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!pk::TerminalConsole::IsTerminal()) {
    std::fputs("pursekep-convert: needs a terminal (standard input and output)\n", stderr);
    return 1;
  }

  pk::Screen screen;
  std::string farewell;
  std::string notice;  // said once the terminal is given back
  int status = 0;
  try {
    pk::Files files(std::filesystem::current_path());
    // One program at a time on a folder's files, and an action that a crash cut short (of
    // either program) undone before anything is read.
    if (!files.LockFolder()) {
      std::fprintf(stderr,
                   "pursekep-convert: pursekep or another copy of pursekep-convert is working "
                   "in this folder (%s); leave that one first\n",
                   files.dir().c_str());
      return 1;
    }
    // Its files, old and new, are the folder's own: a link among them is refused.
    const std::string link =
        files.LinkAmong({"config.dat", "accounts.bal", "debits.dat", "credits.dat", "debits.idx",
                         "credits.idx", "ndebits.dat", "ncredits.dat", "ndebits.idx", "$config.dat",
                         "$account.bal", "$account.inf"});
    if (!link.empty()) {
      std::fprintf(stderr,
                   "pursekep-convert: %s in %s is a link to another file; pursekep-convert "
                   "works only on files of the folder itself: put the file there in place of "
                   "the link\n",
                   link.c_str(), files.dir().c_str());
      return 1;
    }
    files.SetOwnFiles(pk::convert::JournaledFiles());
    if (files.Recover() == pk::Recovery::kSetAside)
      notice =
          "pursekep-convert: the undo journal (pursekep.jnl) was damaged and is kept as "
          "damaged.jnl; the action it was for may be half done: check the files\n";
    pk::TerminalConsole console(screen);
    pk::convert::RunConverter(screen, console, files, farewell);
  } catch (const pk::ProgramEnd& end) {
    // The console is gone by now: the terminal is back as it was.
    status = end.status();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pursekep-convert: %s\n", e.what());
    return 1;
  }
  if (!farewell.empty()) std::fputs(farewell.c_str(), stdout);
  if (!notice.empty()) std::fputs(notice.c_str(), stderr);
  return status;
}
