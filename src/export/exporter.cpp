#include "export/exporter.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "basic/error.h"
#include "basic/text.h"
#include "budget/files/file_names.h"
#include "budget/files/protected_files.h"
#include "export/budget_folder.h"
#include "export/csv_export.h"
#include "export/entries.h"
#include "export/export_error.h"
#include "export/html_export.h"
#include "export/journal_export.h"
#include "export/years.h"
#include "platform/action_journal.h"
#include "platform/devices.h"
#include "platform/file_ops.h"
#include "platform/file_system.h"
#include "platform/files.h"
#include "platform/own_files.h"

namespace pk {

namespace fs = std::filesystem;

namespace {

// The files of the folders an export reads, which its output may never be: the budget
// program's data files, its notes, import queue and payee rules, its journals, the printer log
// and the temporary files, under any spelling or name.
OwnFiles FolderFiles(std::vector<fs::path> folders) {
  std::vector<std::string> names = ProtectedFileNames();
  for (std::string_view name :
       {ActionJournal::kFileName, ActionJournal::kDamagedName, kPrinterLogName})
    names.emplace_back(name);
  return OwnFiles(names, std::move(folders));
}

std::string Render(const ExportOptions& options, const BudgetFolder& folder) {
  const int year = options.year ? options.year : options.this_year;
  if (options.format == ExportFormat::kCsvBalances) return BalancesCsv(folder);
  const Ledger ledger = ReadEntries(folder);
  switch (options.format) {
    case ExportFormat::kCsv:
      return EntriesCsv(ledger, year);
    case ExportFormat::kJournal:
      return Journal(ledger, year);
    case ExportFormat::kHtml:
      return HtmlPage(ledger, year);
    case ExportFormat::kCsvBalances:
      break;
  }
  return {};
}

// Drive A: as the budget program finds it, unless the command line names it.
fs::path DriveA(const ExportOptions& options) {
  if (!options.drive_a.empty()) return options.drive_a;
  return DeviceSettings::FromEnvironment().drive_a;
}

ExportResult RenderYears(const ExportOptions& options, const Files& files) {
  YearsRequest request;
  request.drive_a = DriveA(options);
  request.drive_a_wait = options.drive_a_wait;
  request.working_year = options.year;
  request.this_year = options.this_year;
  request.this_month = options.this_month;
  request.set_years = options.set_years;
  KeptYears kept = ReadKeptYears(files, request);
  std::vector<const KeptYear*> years;
  for (const auto& year : kept.years) years.push_back(year.get());
  ExportResult result;
  result.text = options.format == ExportFormat::kJournal ? YearsJournal(years) : YearsPage(years);
  result.warnings = std::move(kept.warnings);
  result.folders = std::move(kept.folders);
  return result;
}

}  // namespace

ExportResult MakeExport(const ExportOptions& options) {
  std::error_code error;
  if (!fs::is_directory(options.folder, error))
    throw ExportError(options.folder + ": no such folder");
  Files files(AbsoluteFolder(options.folder));
  // Held while the folder is read: a copy of pursekep saving in the folder cannot be met
  // half done, and none starts before the export is read.
  if (!files.LockFolder())
    throw ExportError("a copy of pursekep is working in " + files.dir().string() +
                      ": leave it first, then export");
  if (options.all_years) {
    try {
      return RenderYears(options, files);
    } catch (const BasicError& e) {
      // Drive A:'s history could not be listed (no permission, say).
      throw ExportError(DriveA(options).string() + ": " + e.what() + " (error " +
                        std::to_string(e.number()) + ")");
    }
  }
  try {
    const BudgetFolder folder = ReadBudgetFolder(files);
    return {Render(options, folder), {}, {files.dir()}};
  } catch (const BasicError& e) {
    // A file that could not even be opened (a folder in its place, no permission).
    throw ExportError(files.dir().string() + ": " + e.what() + " (error " +
                      std::to_string(e.number()) + ")");
  }
}

void WriteExportFile(const ExportOptions& options, const std::string& text,
                     std::vector<fs::path> folders) {
  std::error_code error;
  if (folders.empty()) folders.push_back(fs::absolute(options.folder, error));
  const OwnFiles own = FolderFiles(std::move(folders));
  struct stat existing {};
  if (own.Named(options.output) ||
      (stat(options.output.c_str(), &existing) == 0 && own.Is(existing)))
    throw ExportError(options.output +
                      " is one of the budget folder's own files: write "
                      "the export to another name");
  const fs::path output = fs::weakly_canonical(fs::absolute(options.output, error), error);
  // A regular file (or none yet) is replaced whole, through a temporary file beside it: a
  // failed export leaves the old file as it was. Anything else (a device, a pipe) is written.
  const fs::file_status status = fs::status(options.output, error);
  if (!fs::exists(status) || fs::is_regular_file(status)) {
    PosixFileSystem machine;
    // A link to a file is written through: the file it names is replaced.
    const fs::path target = fs::exists(status) ? output : fs::path(options.output);
    try {
      FileOps(machine, target.parent_path()).ReplaceWhole(target, text, options.output);
    } catch (const BasicError& e) {
      throw ExportError(e.what());
    }
    return;
  }
  std::FILE* file = std::fopen(options.output.c_str(), "wb");
  if (!file) throw ExportError(options.output + ": " + std::strerror(errno));
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const int error_number = errno;
  // Closing flushes what is buffered: a failing close is a failed write as well.
  if (std::fclose(file) != 0 || !written)
    throw ExportError(options.output + ": " + std::strerror(written ? errno : error_number));
}

}  // namespace pk
