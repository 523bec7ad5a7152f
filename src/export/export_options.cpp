#include "export/export_options.h"

#include <cstdlib>

namespace pk {

const char* const kExportUsage =
    "Usage: pursekep-export FORMAT [-C DIR] [--year YYYY] [-o FILE]\n"
    "       pursekep-export html|journal --all-years [-C DIR] [--drive-a DIR]\n"
    "                       [--year YYYY] [--year SET=YYYY]... [-o FILE]\n"
    "       pursekep-export --help | --version\n"
    "\n"
    "Writes the budget of a pursekep folder (the current one, or DIR) out for today's tools,\n"
    "changing nothing in it. FORMAT is one of:\n"
    "  csv           every live entry, one row each, for a spreadsheet (RFC 4180)\n"
    "  csv-balances  each account and Expendable: type, budgets, balance\n"
    "  journal       a plain-text accounting journal for hledger and ledger\n"
    "  html          a page of the year at a glance, to look at or print\n"
    "\n"
    "  -C DIR        read the folder DIR (a year-end set on drive A:, say)\n"
    "  --year YYYY   the year the folder's MM/DD dates belong to (default: this year)\n"
    "  -o FILE       write to FILE instead of standard output\n"
    "  --all-years   html and journal: every year kept, from the year-end sets in drive\n"
    "                A:'s history/ (oldest first) to the folder's own year\n"
    "  --drive-a DIR\n"
    "                the drive A: folder (default: PURSEKEEP_DRIVE_A, or pursekep's own)\n"
    "  --year SET=YYYY\n"
    "                the year of a year-end set (its folder name, or the date it begins\n"
    "                with), where the set's date does not tell it\n"
    "\n"
    "Exit status: 0 done, 1 the folder could not be read or the output written, 2 a usage\n"
    "error. See pursekep-export(1).\n";

namespace {

std::optional<ExportFormat> FormatNamed(const std::string& name) {
  if (name == "csv") return ExportFormat::kCsv;
  if (name == "csv-balances") return ExportFormat::kCsvBalances;
  if (name == "journal") return ExportFormat::kJournal;
  if (name == "html") return ExportFormat::kHtml;
  return std::nullopt;
}

// With four digits on both sides, comparing as text gives the same order as comparing as numbers,
// so "1899" is refused and "1900" accepted. The result is never 0, which ExportOptions keeps for
// "no year given".
int YearOf(const std::string& text) {
  if (text.size() != 4 || text.find_first_not_of("0123456789") != std::string::npos ||
      text < "1900")
    throw UsageError{"--year takes a year of four digits from 1900: " + text};
  return std::atoi(text.c_str());
}

// "YYYY" names the folder's year, "SET=YYYY" a year-end set's.
void TakeYear(const std::string& text, ExportOptions& options) {
  const size_t equals = text.rfind('=');
  if (equals == std::string::npos) {
    options.year = YearOf(text);
    return;
  }
  const std::string set = text.substr(0, equals);
  if (set.empty()) throw UsageError{"--year SET=YYYY needs the set's name: " + text};
  options.set_years[set] = YearOf(text.substr(equals + 1));
}

}  // namespace

ExportOptions ParseExportOptions(const std::vector<std::string>& args) {
  ExportOptions options;
  bool have_format = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const std::string& option) -> const std::string& {
      if (i + 1 >= args.size() || args[i + 1].empty()) throw UsageError{option + " needs a value"};
      return args[++i];
    };
    auto joined = [&](const std::string& option) -> std::optional<std::string> {
      if (arg.rfind(option + "=", 0) == 0) return arg.substr(option.size() + 1);
      return std::nullopt;
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "-C" || arg == "--directory") {
      options.folder = value(arg);
    } else if (auto dir = joined("--directory")) {
      options.folder = *dir;
    } else if (arg == "--year") {
      TakeYear(value(arg), options);
    } else if (auto year = joined("--year")) {
      TakeYear(*year, options);
    } else if (arg == "--all-years") {
      options.all_years = true;
    } else if (arg == "--drive-a") {
      options.drive_a = value(arg);
    } else if (auto drive_a = joined("--drive-a")) {
      options.drive_a = *drive_a;
    } else if (arg == "-o" || arg == "--output") {
      options.output = value(arg);
    } else if (auto output = joined("--output")) {
      options.output = *output;
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      throw UsageError{"unknown option: " + arg};
    } else if (have_format) {
      throw UsageError{"one format only: " + arg};
    } else if (auto format = FormatNamed(arg)) {
      options.format = *format;
      have_format = true;
    } else {
      throw UsageError{"unknown format: " + arg + " (csv, csv-balances, journal or html)"};
    }
  }
  if (options.folder.empty()) throw UsageError{"-C needs a folder"};
  if (!have_format && !options.help && !options.version) throw UsageError{"no format given"};
  const bool many =
      options.format == ExportFormat::kHtml || options.format == ExportFormat::kJournal;
  if (have_format && options.all_years && !many)
    throw UsageError{"--all-years is for html and journal"};
  if (!options.all_years && (!options.drive_a.empty() || !options.set_years.empty()))
    throw UsageError{"--drive-a and --year SET=YYYY go with --all-years"};
  return options;
}

}  // namespace pk
