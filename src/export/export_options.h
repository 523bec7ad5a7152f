// The command line of pursekep-export.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices.h"

namespace pk {

enum class ExportFormat { kCsv, kCsvBalances, kJournal, kHtml };

struct ExportOptions {
  ExportFormat format = ExportFormat::kCsv;
  std::string folder = ".";  // -C DIR
  int year = 0;              // --year YYYY; 0: as the system date (or the sets) tell
  std::string output;        // -o FILE; empty: standard output
  bool all_years = false;    // --all-years: the working folder and drive A:'s year-end sets
  std::string drive_a;       // --drive-a DIR; empty: as the budget program finds drive A:
  std::map<std::string, int> set_years;  // --year SET=YYYY
  int this_year = 1970, this_month = 1;  // the system date, which the caller fills in
  // How long --all-years waits for another PURSEKEEP to let go of drive A:, as the budget
  // program waits.
  std::chrono::milliseconds drive_a_wait = DeviceSettings{}.drive_a_wait;
  bool help = false;
  bool version = false;
};

// Raises UsageError for anything it cannot take.
struct UsageError {
  std::string message;
};
ExportOptions ParseExportOptions(const std::vector<std::string>& args);

extern const char* const kExportUsage;

}  // namespace pk
