// pursekep-import: a bank statement's entries into the import queue of a budget folder.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace pk::import {

constexpr int kExitOk = 0, kExitFailed = 1, kExitUsage = 2;

// Runs the command with its arguments (without the program name); what it did goes to out,
// errors to err. Returns the exit status.
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              FileSystem& fs);

}  // namespace pk::import
