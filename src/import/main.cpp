// pursekep-import: a bank statement into the import queue of a PURSEKEEP folder.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "import/import_command.h"
#include "platform/file_system.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  pk::PosixFileSystem fs;
  try {
    return pk::import::RunImport(args, std::cout, std::cerr, fs);
  } catch (const std::exception& e) {
    std::cerr << "pursekep-import: " << e.what() << "\n";
    return pk::import::kExitFailed;
  }
}
