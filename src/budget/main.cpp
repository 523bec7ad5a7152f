// pursekep: the PURSEKEEP budget program on the terminal, in the current folder.
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basic/error.h"
#include "budget/files/backup_sets.h"
#include "budget/files/file_names.h"
#include "budget/files/pending_entries.h"
#include "budget/files/protected_files.h"
#include "budget/shell/shell.h"
#include "budget/ui/program.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/terminal_console.h"

// Where the install put the guide and the man page; a build that is not installed names where
// they would go.
#ifndef PK_GUIDE_FILE
#define PK_GUIDE_FILE "/usr/local/share/doc/pursekeep/PURSEKEP.DOC"
#endif
#ifndef PK_MAN_PAGE
#define PK_MAN_PAGE "/usr/local/share/man/man1/pursekep.1.gz"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: pursekep [-h | --help | --version]\n"
    "\n"
    "PURSEKEEP 3.0, a household budget program, full screen in a terminal of at least\n"
    "80x25. It works in the current folder, on seven files (a first start in an empty\n"
    "folder creates them):\n"
    "  $config.dat   accounts, incomes, display   $account.bal  balances, begun month\n"
    "  debits.dat    checks and debits            credits.dat   deposits and credits\n"
    "  debits.idx    debit month index            credits.idx   credit month index\n"
    "  $account.inf  memorized entries\n"
    "\n"
    "Settings, from the environment:\n"
    "  PURSEKEEP_DRIVE_A  the folder that stands for drive A:, where \"Exit Program\"\n"
    "                     backs the seven files up and the restore reads them back\n"
    "                     (default ~/.local/share/pursekeep/drive-a, made on first\n"
    "                     use; a folder named here must exist, or drive A: is\n"
    "                     \"not ready\")\n"
    "  PURSEKEEP_PRINTER  where printed reports go: a file that lines are appended to,\n"
    "                     or |command to pipe each report to a command, e.g. \"|lp\"\n"
    "                     (default pursekep.prn in the current folder; what the\n"
    "                     command writes goes to pursekep.prn.log there)\n"
    "  NO_COLOR           when set, the terminal shows no colours, and a first start\n"
    "                     picks the monochrome display\n"
    "\n"
    "The user guide, with the first month step by step and every message explained:\n"
    "  " PK_GUIDE_FILE
    "\n"
    "The manual page: man pursekep (" PK_MAN_PAGE ")\n";

// The program on the terminal; its last line for the terminal, if any, in farewell.
int RunOnTerminal(pk::Files& files, std::string& farewell) {
  pk::Screen screen;
  pk::TerminalConsole console(screen);
  pk::DeviceSettings settings = pk::DeviceSettings::FromEnvironment();
  settings.colour = settings.colour && console.colour();
  settings.own_files = pk::ProtectedFileNames();
  pk::Devices devices(std::move(settings));
  devices.SetWaitCheck([&console] { console.ThrowIfEnded(); });
  pk::Program program(screen, console, files, devices);
  const int status = pk::RunBudgetProgram(program);
  farewell = program.farewell;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::puts("pursekep (PURSEKEEP) 3.0");
      return 0;
    }
    std::fprintf(stderr, "pursekep: unknown argument: %s\n\n%s", argv[1], kUsage);
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);  // a printer command that goes away is a printer error
  // One copy of the program at a time works on a folder's files: a second one is turned away
  // before it reads or writes anything.
  pk::Files files(std::filesystem::current_path());
  if (!files.LockFolder()) {
    std::fprintf(stderr,
                 "pursekep: another copy of pursekep is working in this folder (%s); "
                 "leave that one first\n",
                 files.dir().c_str());
    return 1;
  }
  // The program's files are the folder's own: one that is a link (which every save would
  // write through, to wherever it leads) is refused before anything is read.
  std::vector<std::string_view> own_files(pk::kSetFiles.begin(), pk::kSetFiles.end());
  own_files.push_back(pk::kPendingFile);
  const std::string link = files.LinkAmong(own_files);
  if (!link.empty()) {
    std::fprintf(stderr,
                 "pursekep: %s in %s is a link to another file; pursekep works only on files "
                 "of the folder itself: put the file there in place of the link\n",
                 link.c_str(), files.dir().c_str());
    return 1;
  }
  if (!pk::TerminalConsole::IsTerminal()) {
    std::fputs("pursekep: needs a terminal (standard input and output)\n", stderr);
    return 1;
  }
  // The console is gone, and the terminal restored, before anything is printed here.
  try {
    std::string farewell;
    const int status = RunOnTerminal(files, farewell);
    if (!farewell.empty()) std::fprintf(stderr, "%s\n", farewell.c_str());
    return status;
  } catch (const pk::ProgramEnd& end) {
    return end.status();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pursekep: %s\n", error.what());
    return 1;
  } catch (...) {
    std::fputs("pursekep: unexpected error\n", stderr);
    return 1;
  }
}
