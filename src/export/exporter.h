// One export: the folder opened with the budget program's one-copy lock, read whole, and
// written in the chosen format, in memory; nothing reaches the output unless all of it could
// be made.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "export/export_options.h"

namespace pk {

struct ExportResult {
  std::string text;                            // the whole output
  std::vector<std::string> warnings;           // what was left out, one line each
  std::vector<std::filesystem::path> folders;  // every folder read
};

// Raises ExportError with the verdict when the export cannot be made.
ExportResult MakeExport(const ExportOptions& options);

// Writes the output to `options.output` (creating or replacing it); an output that would land
// on one of the files of a folder read (`folders`; the folder of `options` when none is given)
// is refused. Raises ExportError.
void WriteExportFile(const ExportOptions& options, const std::string& text,
                     std::vector<std::filesystem::path> folders = {});

}  // namespace pk
