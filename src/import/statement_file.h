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
// StatementError otherwise (the size is checked before anything is read). A symbolic link
// the user names is followed, as any command-line tool reads the file a link names: the
// statement is only read, never written.
std::string ReadStatementFile(FileSystem& fs, const std::filesystem::path& path);

struct ReadOptions {
  StatementFormat format = StatementFormat::kDetect;
  CsvOptions csv;
  QifOptions qif;
  // The account whose entries are read, of a statement that holds several; its number, or
  // its last digits (four suffice). Empty: the statement must hold one account.
  std::string account;
};

// The entries of a statement's bytes; `format` becomes the format that was read. A file with
// NUL bytes or other binary content is refused before any reader sees it, and so is a
// statement of which no entry could be read, one of several accounts where none was chosen,
// one that holds no entries, and an OFX or QIF statement with --amounts charges-positive. An id
// that repeats within the statement is no id for it: the entries lose their ids, and a note says
// so.
Statement ReadStatement(std::string_view bytes, const ReadOptions& options,
                        StatementFormat& format);

// The account the statement's entries are of: the one chosen by `wanted`, or the only one.
// Raises StatementError listing the accounts where that is not one account.
Statement OneAccount(Statement statement, const std::string& wanted);

}  // namespace pk::import
