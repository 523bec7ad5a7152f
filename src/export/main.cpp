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

// The system date's year and month, in local time as the budget program reads its date.
void Today(pk::ExportOptions& options) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return;
  options.this_year = local.tm_year + 1900;
  options.this_month = local.tm_mon + 1;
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
  Today(options);
  try {
    const pk::ExportResult result = pk::MakeExport(options);
    for (const std::string& warning : result.warnings)
      std::fprintf(stderr, "pursekep-export: warning: %s\n", warning.c_str());
    const std::string& text = result.text;
    if (!options.output.empty()) {
      pk::WriteExportFile(options, text, result.folders);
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
