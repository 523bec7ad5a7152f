/*
 * Turns a statement on disk into entries in two steps: one function loads a regular file into
 * memory under a size limit, the other refuses binary or empty bytes and hands the rest to the
 * OFX, QIF or CSV reader. The two share no state, so the second also works on bytes that came from
 * no file. Failures found here are thrown as StatementError.
 */
#include "import/statement_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "import/ofx_reader.h"
#include "platform/file_ops.h"

namespace pk::import {

const char* FormatName(StatementFormat format) {
  switch (format) {
    case StatementFormat::kOfx:
      return "OFX";
    case StatementFormat::kQif:
      return "QIF";
    case StatementFormat::kCsv:
      return "CSV";
    default:
      return "unknown";
  }
}

std::string ReadStatementFile(FileSystem& fs, const std::filesystem::path& path) {
  // A bare file name has an empty parent path, so the current folder stands in for it.
  const FileOps ops(fs, path.parent_path().empty() ? "." : path.parent_path());
  const int opened = ops.OpenRegularForReading(path);
  if (opened < 0) {
    if (errno == EINVAL) throw StatementError("not a regular file");
    throw StatementError(std::strerror(errno));
  }
  Descriptor fd(fs, opened);
  struct stat st {};
  if (fs.Fstat(fd.get(), &st) != 0) throw StatementError(std::strerror(errno));
  const auto too_large = [] {
    return StatementError("larger than " + std::to_string(kMaxStatementBytes >> 20) +
                          " MiB: not a bank statement");
  };
  if (static_cast<uintmax_t>(st.st_size) > kMaxStatementBytes) throw too_large();
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t got = fs.Read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      // A signal interrupted the read before any bytes came, so it is asked again.
      if (errno == EINTR) continue;
      throw StatementError(std::strerror(errno));
    }
    if (got == 0) break;
    data.append(buffer, static_cast<size_t>(got));
    // The file may grow while it is read: the bound holds for what is read, too.
    if (data.size() > kMaxStatementBytes) throw too_large();
  }
  return data;
}

Statement ReadStatement(std::string_view bytes, const ReadOptions& options,
                        StatementFormat& format) {
  if (bytes.find('\0') != std::string_view::npos)
    throw StatementError("a binary file (it holds NUL bytes), not a statement");
  size_t controls = 0;
  // The NUL search above covers all the bytes, this count only the first 65536; 0x1A passes, as
  // tabs and line ends do.
  for (unsigned char c : bytes.substr(0, 65536))
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != 0x1A) ++controls;
  if (controls > 0) throw StatementError("a binary file (control bytes), not a statement");
  if (bytes.empty()) throw StatementError("the file is empty");
  // Set before a reader runs, so the caller has the chosen format even when the reader throws.
  format = options.format;
  if (format == StatementFormat::kDetect) {
    // CSV has no test of its own: it is what remains when the OFX and then the QIF test say no.
    format = LooksLikeOfx(bytes)   ? StatementFormat::kOfx
             : LooksLikeQif(bytes) ? StatementFormat::kQif
                                   : StatementFormat::kCsv;
  }
  switch (format) {
    case StatementFormat::kOfx:
      return ReadOfx(bytes);
    case StatementFormat::kQif:
      return ReadQif(bytes, options.qif);
    default:
      return ReadCsv(bytes, options.csv);
  }
}

}  // namespace pk::import
