// The command line of pursekep-export.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pk {

enum class ExportFormat { kCsv, kCsvBalances, kJournal, kHtml };

struct ExportOptions {
  ExportFormat format = ExportFormat::kCsv;
  std::string folder = ".";  // -C DIR
  int year = 0;              // --year; 0: the year of the system date
  std::string output;        // -o FILE; empty: standard output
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
