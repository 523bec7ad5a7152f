// pursekep-import: a bank statement's entries into the import queue of a budget folder.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace pk::import {

constexpr int kExitOk = 0, kExitFailed = 1, kExitUsage = 2;

// The working date, which the budget program takes from the system clock at its start; the
// year of the begun month follows from it.
struct WorkingDate {
  int year = 0, month = 0, day = 0;
};
WorkingDate SystemWorkingDate();

// The year of the begun month: the month in the past of the working date, or its own month.
int BegunMonthYear(int begun_month, const WorkingDate& today);

// Where the user's bank profiles are: from XDG_CONFIG_HOME or HOME; nothing without either.
std::optional<std::filesystem::path> ProfileFolderOfEnvironment();

// Runs the command with its arguments (without the program name); what it did goes to out,
// errors to err. Returns the exit status.
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              FileSystem& fs, const WorkingDate& today = SystemWorkingDate(),
              const std::optional<std::filesystem::path>& profiles = ProfileFolderOfEnvironment());

}  // namespace pk::import
