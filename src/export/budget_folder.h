// A budget folder read whole and read-only: the configuration, the balances, both month
// indexes and both record files, through the budget program's own file readers. Nothing in
// the folder is written, created or removed, and an unfinished action is refused rather than
// finished.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "budget/model/state.h"
#include "platform/files.h"

namespace pk {

struct BudgetFolder {
  std::filesystem::path dir;
  State state;          // configuration, balances and begun month, both indexes
  std::string debits;   // debits.dat, whole
  std::string credits;  // credits.dat, whole

  // Record n (from 1) of a record file's bytes.
  static std::string_view Record(const std::string& file, int n);
  static int RecordCount(const std::string& file);
};

// Reads the folder of `files`, which the caller has locked. Raises ExportError with the
// verdict (which file, what is wrong) for an unfinished action, a missing file, a file of an
// earlier version or a damaged file.
BudgetFolder ReadBudgetFolder(const Files& files);

// The verdict on a file that could not be read, in the budget program's words.
std::string BadFileVerdict(const std::filesystem::path& dir, std::string_view name,
                           int error_number, const std::string& what);

}  // namespace pk
