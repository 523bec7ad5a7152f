// pursekep-export on a whole folder: the input holds the files in the layout of
// fuzz_budget_folder (parts split at "\n@@\n"; the memorized entries and the note of pending
// entries, when given, are written too). Each format is made; whatever the files hold, the
// export ends with its output or with its verdict, never by a fault. The same files, as a
// year-end set kept on drive A:, are read by the exports of every year: a set that cannot be
// read is left out with a warning.
#include <filesystem>

#include "export/export_error.h"
#include "export/exporter.h"
#include "fuzz_support.h"

namespace {

constexpr const char* kNames[] = {"$config.dat", "$account.bal", "debits.dat",   "credits.dat",
                                  "debits.idx",  "credits.idx",  "$account.inf", "pursekep.pnd"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  const std::vector<std::string> parts = fuzz::Parts(fuzz::Bytes(data, size), 8);
  fuzz::Folder folder;
  for (size_t i = 0; i < parts.size(); ++i)
    if (i < 7 || !parts[i].empty()) folder.Write(kNames[i], parts[i]);
  for (const ExportFormat format : {ExportFormat::kCsv, ExportFormat::kCsvBalances,
                                    ExportFormat::kJournal, ExportFormat::kHtml}) {
    ExportOptions options;
    options.format = format;
    options.folder = folder.dir().string();
    options.year = 2024;
    try {
      fuzz::Require(!MakeExport(options).text.empty(), "an export without output");
    } catch (const ExportError&) {
    }
  }
  const std::filesystem::path set =
      folder.dir() / "drive-a" / "history" / "2025-01-04 10.00 year-end";
  std::filesystem::create_directories(set);
  for (size_t i = 0; i < parts.size() && i < 7; ++i)
    std::filesystem::copy_file(folder.dir() / kNames[i], set / kNames[i]);
  for (const ExportFormat format : {ExportFormat::kJournal, ExportFormat::kHtml}) {
    ExportOptions options;
    options.format = format;
    options.folder = folder.dir().string();
    options.all_years = true;
    options.drive_a = (folder.dir() / "drive-a").string();
    options.this_year = 2025;
    options.this_month = 6;
    try {
      const ExportResult result = MakeExport(options);
      fuzz::Require(!result.text.empty(), "an export of the years without output");
    } catch (const ExportError&) {
    }
  }
  return 0;
}
