// pursekep-export: a budget folder written out for spreadsheets, plain-text accounting and a
// browser, read-only.
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "export/export_error.h"
#include "export/export_options.h"
#include "export/exporter.h"

namespace {

// The year of the system date, in local time as the budget program reads its date.
int ThisYear() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  return local ? local->tm_year + 1900 : 1970;
}

}  // namespace

int main(int argc, char** argv) {
  pk::ExportOptions options;
  try {
    options = pk::ParseExportOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const pk::UsageError& error) {
    std::fprintf(stderr, "pursekep-export: %s\n\n%s", error.message.c_str(), pk::kExportUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(pk::kExportUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::puts("pursekep-export (PURSEKEEP) 3.0");
    return 0;
  }
  if (options.year == 0) options.year = ThisYear();
  try {
    const std::string text = pk::MakeExport(options);
    if (!options.output.empty()) {
      pk::WriteExportFile(options, text);
      return 0;
    }
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
      throw pk::ExportError("cannot write to standard output");
    return 0;
  } catch (const pk::ExportError& error) {
    std::fprintf(stderr, "pursekep-export: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pursekep-export: %s\n", error.what());
    return 1;
  }
}
