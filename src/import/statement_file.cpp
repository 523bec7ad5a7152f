#include "import/statement_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>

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
  struct stat link {};
  const bool is_link = fs.Stat(path, &link) == 0 && S_ISLNK(link.st_mode);
  const auto refused = [&](const std::string& why) {
    if (!is_link) return StatementError(why);
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    return StatementError("a link to \"" + target.string() + "\", which " +
                          (why == "not a regular file" ? "is " + why : "cannot be read: " + why));
  };
  int opened;
  do {
    opened = fs.Open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) throw refused(std::strerror(errno));
  Descriptor fd(fs, opened);
  struct stat st {};
  if (fs.Fstat(fd.get(), &st) != 0) throw refused(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw refused("not a regular file");
  fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  const auto too_large = [] {
    return StatementError("larger than " + std::to_string(kMaxStatementBytes >> 20) +
                          " MiB: not a bank statement");
  };
  if (static_cast<uintmax_t>(st.st_size) > kMaxStatementBytes) throw too_large();
  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = fs.Read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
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

namespace {

std::string Digits(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

// Whether the account is the one the user named: its number, or its last digits.
bool Chosen(const StatementAccount& account, const std::string& wanted) {
  if (account.id == wanted) return true;
  const std::string digits = Digits(wanted), id = Digits(account.id);
  return !digits.empty() && digits.size() == wanted.size() && id.size() >= digits.size() &&
         id.ends_with(digits);
}

std::string Described(const StatementAccount& a) {
  std::string out = a.type.empty() ? "account " : a.type + " account ";
  out += a.id.empty() ? "without a number" : a.id;
  if (a.type == "INVESTMENT") return out + " (no bank entries)";
  return out + " (" + std::to_string(a.entries) + (a.entries == 1 ? " entry)" : " entries)");
}

std::string Listed(const std::vector<StatementAccount>& accounts) {
  std::string out;
  for (const StatementAccount& a : accounts) out += (out.empty() ? "" : ", ") + Described(a);
  return out;
}

// An id given to two entries of one statement tells them apart from nothing: the entries are
// told apart by their date, amount and payee instead.
void DropRepeatedIds(Statement& statement) {
  std::map<std::string_view, size_t> lines;
  for (const StatementEntry& e : statement) {
    if (e.id.empty()) continue;
    const auto [it, fresh] = lines.emplace(e.id, e.line);
    if (fresh) continue;
    statement.notes.push_back("the id \"" + e.id + "\" is given twice (lines " +
                              std::to_string(it->second) + " and " + std::to_string(e.line) +
                              "): the entries are told apart by date, amount and payee");
    for (StatementEntry& each : statement) each.id.clear();
    return;
  }
}

}  // namespace

Statement OneAccount(Statement statement, const std::string& wanted) {
  std::vector<StatementAccount> banks;
  for (const StatementAccount& a : statement.accounts)
    if (a.type != "INVESTMENT") banks.push_back(a);
  if (wanted.empty()) {
    if (banks.size() == 1 && !statement.closing_balance)
      statement.closing_balance = banks.front().closing_balance;  // beside investments
    if (banks.size() <= 1) return statement;
    throw StatementError("the statement holds " + std::to_string(banks.size()) +
                         " accounts: " + Listed(statement.accounts) +
                         "; choose one with --account (its last four digits suffice)");
  }
  std::vector<const StatementAccount*> chosen;
  for (const StatementAccount& a : banks)
    if (Chosen(a, wanted)) chosen.push_back(&a);
  if (chosen.size() != 1)
    throw StatementError((chosen.empty()
                              ? "--account " + wanted + ": no such account"
                              : "--account " + wanted + ": more than one account ends so") +
                         " (the statement holds " +
                         (statement.accounts.empty() ? std::string("no account numbers")
                                                     : Listed(statement.accounts)) +
                         ")");
  const StatementAccount account = *chosen.front();
  Statement out;
  for (StatementEntry& e : statement)
    if (e.account == account.id) out.push_back(std::move(e));
  for (LeftOut& l : statement.left_out)
    if (l.account.empty() || l.account == account.id) out.left_out.push_back(std::move(l));
  out.skipped = std::move(statement.skipped);
  out.notes = std::move(statement.notes);
  out.accounts = std::move(statement.accounts);
  out.date_order_guessed = statement.date_order_guessed;
  out.closing_balance = account.closing_balance;
  for (const StatementEntry& e : out)
    if (e.rounded) ++out.rounded;
  return out;
}

Statement ReadStatement(std::string_view bytes, const ReadOptions& options,
                        StatementFormat& format) {
  if (bytes.find('\0') != std::string_view::npos)
    throw StatementError("a binary file (it holds NUL bytes), not a statement");
  size_t controls = 0;
  for (char c : bytes.substr(0, 65536))
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != 0x1A)
      ++controls;
  if (controls > 0) throw StatementError("a binary file (control bytes), not a statement");
  if (bytes.empty()) throw StatementError("the file is empty");
  format = options.format;
  if (format == StatementFormat::kDetect) {
    format = LooksLikeOfx(bytes)   ? StatementFormat::kOfx
             : LooksLikeQif(bytes) ? StatementFormat::kQif
                                   : StatementFormat::kCsv;
  }
  // OFX and QIF write a card's charge below 0 as a bank writes money out: read the other way,
  // every charge would be money in.
  if (format != StatementFormat::kCsv && options.csv.amount_signs == AmountSigns::kChargesPositive)
    throw StatementError(std::string("--amounts charges-positive is for CSV statements: ") +
                         FormatName(format) +
                         " writes a charge as a negative amount, as a bank does, and is read "
                         "as written; leave the option out for it");
  Statement statement;
  switch (format) {
    case StatementFormat::kOfx:
      statement = ReadOfx(bytes);
      break;
    case StatementFormat::kQif:
      statement = ReadQif(bytes, options.qif);
      break;
    default:
      statement = ReadCsv(bytes, options.csv);
      break;
  }
  statement = OneAccount(std::move(statement), options.account);
  if (statement.empty()) {
    if (!statement.left_out.empty())
      throw StatementError("no entry could be read: " + statement.left_out.front().reason +
                           " (line " + std::to_string(statement.left_out.front().line) + ")");
    throw StatementError("the statement holds no entries");
  }
  DropRepeatedIds(statement);
  return statement;
}

}  // namespace pk::import
