// A statement file as it is read from the disk, and its format.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "import/csv_reader.h"
#include "import/qif_reader.h"
#include "import/statement.h"
#include "platform/file_system.h"

namespace pk::import {

enum class StatementFormat { kDetect, kOfx, kQif, kCsv };

const char* FormatName(StatementFormat format);

// The whole file, when it is a regular file of at most kMaxStatementBytes; raises
// StatementError otherwise (the size is checked before anything is read).
std::string ReadStatementFile(FileSystem& fs, const std::filesystem::path& path);

struct ReadOptions {
  StatementFormat format = StatementFormat::kDetect;
  CsvOptions csv;
  QifOptions qif;
};

// The entries of a statement's bytes; `format` becomes the format that was read. A file with
// NUL bytes or other binary content is refused before any reader sees it.
Statement ReadStatement(std::string_view bytes, const ReadOptions& options,
                        StatementFormat& format);

}  // namespace pk::import
