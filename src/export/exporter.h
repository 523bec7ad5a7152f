// One export: the folder opened with the budget program's one-copy lock, read whole, and
// written in the chosen format, in memory; nothing reaches the output unless all of it could
// be made.
#pragma once

#include <string>

#include "export/export_options.h"

namespace pk {

// The whole output of the export; raises ExportError with the verdict when it cannot be made.
std::string MakeExport(const ExportOptions& options);

// Writes the output to `path` (creating or replacing it); an output that would land on one of
// the folder's own files is refused. Raises ExportError.
void WriteExportFile(const ExportOptions& options, const std::string& text);

}  // namespace pk
