// A whole folder for the budget program: the input holds the seven files and the note of
// pending entries, pursekep.pnd (parts split at "\n@@\n", an empty eighth part: no note); the
// program starts on them, lists the debits, prints the monthly report, ends the year onto
// drive A: and leaves. Whatever the files hold, it ends through its own screens, never by a
// fault; and the exporter then reads the folder and the year-end set the program kept, ending
// with its output or its verdict.
#include <filesystem>

#include "budget/shell/shell.h"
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
  fuzz::BudgetOn budget(folder);
  // The list menu's browser, then the reports menu's monthly report, then the exit dialogue.
  budget.console.Type("l");
  budget.console.Press(Plain(key::kEnter));
  for (int i = 0; i < 3; ++i) budget.console.Press(Extended(key::kPgDn));
  budget.console.Press({Plain(key::kEsc), Plain(key::kEsc)});
  budget.console.Type("r");
  budget.console.Press({Plain(key::kEnter), Plain(key::kEnter), Plain(key::kEnter)});
  budget.console.Press({Plain(key::kEsc), Plain(key::kEsc), Plain(key::kEsc)});
  budget.console.Type("ueyy");  // End of Year, onto drive A:
  budget.console.Press({Plain(key::kEsc), Plain(key::kEsc)});
  budget.console.Type("n");
  std::filesystem::create_directory(budget.devices.drive_a());
  fuzz::Accepted([&] { RunBudgetProgram(budget.program); });

  ExportOptions options;
  options.format = ExportFormat::kJournal;
  options.folder = folder.dir().string();
  options.all_years = true;
  options.drive_a = budget.devices.drive_a().string();
  options.this_year = 2025;
  options.this_month = 1;
  try {
    fuzz::Require(!MakeExport(options).text.empty(), "an export of the years without output");
  } catch (const ExportError&) {
  }
  return 0;
}
