#include "import/import_command.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>
#include <sstream>

#include "basic/dates.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/file_names.h"
#include "budget/files/file_parsers.h"
#include "budget/files/import_queue.h"
#include "budget/files/transaction_record.h"
#include "budget/model/state.h"
#include "import/bank_balance.h"
#include "import/bank_profile.h"
#include "import/csv_reader.h"
#include "import/import_listing.h"
#include "import/queue_merge.h"
#include "import/statement_file.h"
#include "import/statement_text.h"
#include "import/typed_entries.h"
#include "platform/action_journal.h"
#include "platform/files.h"

namespace pk::import {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "Usage: pursekep-import FILE [-C DIR] [options]\n"
    "\n"
    "Adds the entries of a bank statement (OFX/QFX, QIF or CSV) to the import queue of a\n"
    "PURSEKEEP folder, pursekep.que. Money out is queued for \"Checks & Debits Entry\",\n"
    "money in for \"Deposits & Credits Entry\"; there F7 fills the form with the next one.\n"
    "Only entries of the begun month are queued; entries already in the queue (posted or\n"
    "dropped too) or already entered are left out. No data file is written.\n"
    "\n"
    "Options:\n"
    "  -C DIR              the budget folder (default: the current folder)\n"
    "  --format FORMAT     ofx (or qfx), qif or csv (default: found from the file)\n"
    "  --columns LIST      CSV columns in order: date, payee, memo, amount, debit, credit,\n"
    "                      check, id, sign, balance, or - for a column to leave out\n"
    "                      (default: from the file's header line)\n"
    "  --date-column NAME  the CSV column of the entries' dates (default: the booking or\n"
    "                      transaction date)\n"
    "  --sign-column NAME[=VALUES]\n"
    "                      the CSV column that says whether an amount is money out or in,\n"
    "                      and its values that mean money out, separated by commas (every\n"
    "                      other value is money in; default: found, with the usual words)\n"
    "  --amounts WAY       which way a CSV's signed amounts go: charges-negative (money out\n"
    "                      below 0, as banks write it; the default) or charges-positive (a\n"
    "                      charge above 0, a payment or refund below 0, as card issuers write)\n"
    "  --account ID        of a statement holding several accounts, the one to read (its\n"
    "                      last four digits suffice)\n"
    "  --date-format ORDER the order of a date's numbers: mdy, dmy or ymd, or a pattern\n"
    "                      such as DD.MM.YYYY (default: found from the dates)\n"
    "  --decimal-comma     amounts are written 1.234,56\n"
    "  --decimal-point     amounts are written 1,234.56 (default: found from the amounts)\n"
    "  --delimiter CHAR    the CSV delimiter: , ; | or tab (default: found from the file)\n"
    "  -n, --dry-run       list each entry and what would become of it; change nothing\n"
    "  --format-out FORMAT the list as text (aligned columns) or csv; a real import\n"
    "                      lists what it did too\n"
    "  --save-profile NAME save the options given for how this bank writes statements\n"
    "                      (all but -C, -n, --format-out) as the bank profile NAME, once\n"
    "                      they have read the statement\n"
    "  --profile NAME      take the options of the bank profile NAME (those given here win)\n"
    "  -h, --help, --version\n"
    "\n"
    "Exit status: 0 done, 1 the statement or the folder could not be used, 2 bad arguments.\n";

struct Arguments {
  std::string statement;
  fs::path dir = ".";
  ReadOptions read;
  bool date_order_given = false;
  bool dry_run = false;
  bool list = false;  // each entry and what becomes of it, before the counts
  ListFormat list_format = ListFormat::kText;
};

// Caught in RunImport, where it leads to kExitUsage and the hint at --help; FolderError leads to
// kExitFailed instead.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments; nothing when --help or --version was answered.
std::optional<Arguments> Parse(const std::vector<std::string>& args, std::ostream& out) {
  Arguments a;
  bool have_file = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return std::nullopt;
    }
    if (arg == "--version") {
      out << "pursekep-import (PURSEKEEP) 3.0\n";
      return std::nullopt;
    }
    if (arg == "-C") {
      a.dir = value();
    } else if (arg == "--format") {
      const std::string f = ToLower(value());
      if (f == "ofx" || f == "qfx") {
        a.read.format = StatementFormat::kOfx;
      } else if (f == "qif") {
        a.read.format = StatementFormat::kQif;
      } else if (f == "csv") {
        a.read.format = StatementFormat::kCsv;
      } else {
        throw UsageError("--format: ofx, qif or csv, not \"" + f + "\"");
      }
    } else if (arg == "--columns") {
      try {
        a.read.csv.columns = CsvColumnsNamed(value());
      } catch (const StatementError& e) {
        throw UsageError(e.what());
      }
    } else if (arg == "--date-column") {
      a.read.csv.date_column = value();
      if (Trimmed(a.read.csv.date_column).empty()) throw UsageError("--date-column: a name");
    } else if (arg == "--sign-column") {
      try {
        SignColumnNamed(value(), a.read.csv);
      } catch (const StatementError& e) {
        throw UsageError(e.what());
      }
    } else if (arg == "--amounts") {
      const std::optional<AmountSigns> signs = AmountSignsNamed(value());
      if (!signs) throw UsageError("--amounts: charges-positive or charges-negative");
      a.read.csv.amount_signs = *signs;
    } else if (arg == "--account") {
      a.read.account = value();
      if (a.read.account.empty()) throw UsageError("--account: the account's number");
    } else if (arg == "--date-format") {
      const std::optional<DateOrder> order = DateOrderNamed(value());
      if (!order) throw UsageError("--date-format: mdy, dmy, ymd or a pattern like DD.MM.YYYY");
      a.read.csv.date_order = a.read.qif.date_order = *order;
      a.date_order_given = true;
    } else if (arg == "--decimal-comma" || arg == "--decimal-point") {
      a.read.csv.decimal_comma = a.read.qif.decimal_comma = arg == "--decimal-comma";
      a.read.csv.decimal_comma_given = a.read.qif.decimal_comma_given = true;
    } else if (arg == "--delimiter") {
      const std::string d = value();
      if (d == "tab" || d == "\\t" || d == "\t") {
        a.read.csv.delimiter = '\t';
      } else if (d == "," || d == ";" || d == "|") {
        a.read.csv.delimiter = d[0];
      } else {
        throw UsageError("--delimiter: , ; | or tab");
      }
    } else if (arg == "-n" || arg == "--dry-run") {
      a.dry_run = a.list = true;
    } else if (arg == "--format-out") {
      const std::string f = ToLower(value());
      if (f != "text" && f != "csv") throw UsageError("--format-out: text or csv");
      a.list = true;
      a.list_format = f == "csv" ? ListFormat::kCsv : ListFormat::kText;
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError("unknown option " + arg);
    } else if (have_file) {
      throw UsageError("one statement at a time");
    } else {
      a.statement = arg;
      have_file = true;
    }
  }
  if (!have_file) throw UsageError("which statement? give its file");
  return a;
}

// Stands for a folder or queue the import cannot work with. Import prints its text as it is, while
// a BasicError is printed with the folder and the error number.
class FolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The begun month of $account.bal, read as the program reads it, so a damaged file is found
// here too.
int CurrentMonthOf(const Files& files) {
  if (!files.Exists(kConfigFile) || !files.Exists(kBalancesFile))
    throw FolderError(
        "not a PURSEKEEP folder (no $config.dat or $account.bal); start pursekep "
        "there first");
  try {
    State state;
    // The state is filled only to have the whole file parsed; just the month is kept. Import
    // reports a month of 0 as no month begun.
    ParseBalances(files.ReadAll(kBalancesFile), state);
    return state.CurrentMonth;
  } catch (const BasicError&) {
    throw FolderError("$account.bal cannot be read; start pursekep to see why");
  }
}

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Dates whose order could not be told (every one fits month first and day first) and that
// the order taken puts mostly outside the begun month, while the other puts them inside: the
// order taken is wrong, most likely. Refused, naming the option that reads them the other
// way.
void CheckDateOrder(const Statement& statement, int month, int year) {
  if (!statement.date_order_guessed || month == 0) return;
  size_t as_read = 0, swapped = 0;
  for (const StatementEntry& e : statement) {
    if (e.year != year) continue;
    as_read += e.month == month;
    swapped += e.day == month;
  }
  if (as_read * 2 >= statement.size() || swapped * 2 <= statement.size()) return;
  throw FolderError(
      "every date of the statement could be month first or day first: read as they were, " +
      std::to_string(statement.size() - as_read) + " of " + std::to_string(statement.size()) +
      " are outside the begun month (" + MonthName(month) + " " + std::to_string(year) +
      "), read the other way " + std::to_string(swapped) +
      " are in it; give the order with --date-format (dmy for day first, mdy for month first)");
}

// What the reader found beside the entries: entries left out, lines skipped, amounts rounded,
// and its notes.
void SayWhatWasRead(const Statement& s, std::ostream& out) {
  for (const LeftOut& l : s.left_out)
    out << "  left out (line " << l.line << "): " << l.reason << "\n";
  for (const LeftOut& l : s.skipped)
    out << "  skipped, not an entry (line " << l.line << "): " << l.reason << "\n";
  if (s.rounded)
    out << "  " << Plural(s.rounded, "amount", "amounts")
        << " with more than two decimals rounded to cents\n";
  for (const std::string& note : s.notes) out << "  note: " << note << "\n";
}

// What it did goes to out; with a listing, the listing goes to `listing` before it.
int Import(const Arguments& a, std::ostream& out, std::ostream& err, FileSystem& file_system,
           const WorkingDate& today, std::ostream& listing) {
  // The statement first: a file that cannot be read changes nothing and needs no folder.
  StatementFormat format = StatementFormat::kDetect;
  Statement statement;
  try {
    statement = ReadStatement(ReadStatementFile(file_system, a.statement), a.read, format);
  } catch (const StatementError& e) {
    err << "pursekep-import: " << a.statement << ": " << e.what() << "\n";
    return kExitFailed;
  }

  std::error_code ec;
  if (!fs::is_directory(a.dir, ec)) {
    err << "pursekep-import: " << a.dir.string() << ": no such folder\n";
    return kExitFailed;
  }
  Files files(file_system, AbsoluteFolder(a.dir));
  // As a second copy of pursekep would be, the import is turned away while pursekep works
  // here; and while it imports, pursekep cannot start.
  if (!files.LockFolder()) {
    err << "pursekep-import: pursekep is working in this folder (" << files.dir().string()
        << "); leave it first\n";
    return kExitFailed;
  }
  if (files.Exists(ActionJournal::kFileName)) {
    err << "pursekep-import: an action in this folder was cut short; start pursekep once to "
           "put its files back, then import\n";
    return kExitFailed;
  }
  try {
    const int month = CurrentMonthOf(files);
    if (!a.date_order_given) CheckDateOrder(statement, month, BegunMonthYear(month, today));
    ImportQueue queue;
    try {
      queue = ReadImportQueue(files);
    } catch (const QueueDamaged& e) {
      if (a.dry_run) throw FolderError(std::string(e.what()) + ": the queue is damaged");
      SetAsideImportQueue(files);
      err << "pursekep-import: " << e.what() << ": the damaged queue is set aside as "
          << kDamagedQueueFile << "\n";
    }
    const int year = BegunMonthYear(month, today);
    const ImportQueue before = queue;
    PruneQueue(queue, year, month);
    const std::vector<BookEntry> typed = TypedEntries(files, year, month);
    const MergeResult merge = MergeStatement(statement, month, typed, queue, year);
    const MergeCounts& c = merge.counts;
    if (!a.dry_run && queue.entries != before.entries) WriteImportQueue(files, queue);
    if (a.list) WriteListing(statement, merge, a.list_format, listing);

    out << a.statement << " (" << FormatName(format) << "): " << Plural(c.read, "entry", "entries")
        << "\n";
    SayWhatWasRead(statement, out);
    out << "  " << (a.dry_run ? "would queue " : "queued ")
        << Plural(c.added_debits, "debit", "debits") << " and "
        << Plural(c.added_credits, "credit", "credits") << "\n";
    if (c.in_queue)
      out << "  " << c.in_queue << " already in the queue (waiting, posted or dropped)\n";
    if (c.entered) out << "  " << c.entered << " already entered\n";
    if (c.outside_month) {
      out << "  " << c.outside_month << " outside the begun month";
      if (month == 0) {
        out << " (no month is begun)";
      } else {
        out << " (" << MonthName(month) << " " << BegunMonthYear(month, today) << ")";
      }
      out << "\n";
    }
    if (c.too_large) out << "  " << c.too_large << " above 9999.99, which the forms refuse\n";
    if (c.zero) out << "  " << c.zero << " without an amount\n";
    out << "  waiting: " << Plural(queue.Waiting(QueuedEntry::Kind::kDebit), "debit", "debits")
        << " and " << Plural(queue.Waiting(QueuedEntry::Kind::kCredit), "credit", "credits")
        << "\n";
    for (const std::string& line : BankBalanceLinesOf(statement, files, queue, typed))
      out << "  " << line << "\n";
    return kExitOk;
  } catch (const FolderError& e) {
    err << "pursekep-import: " << e.what() << "\n";
  } catch (const QueueFull& e) {
    err << "pursekep-import: " << files.dir().string() << ": " << e.what()
        << "; nothing was queued: post or drop the waiting entries first\n";
  } catch (const BasicError& e) {
    err << "pursekep-import: " << files.dir().string() << ": " << e.what() << " (error "
        << e.number() << ")\n";
  }
  return kExitFailed;
}

}  // namespace

WorkingDate SystemWorkingDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int BegunMonthYear(int begun_month, const WorkingDate& today) {
  if (begun_month < 1 || begun_month > 12) return 0;
  return begun_month <= today.month ? today.year : today.year - 1;
}

std::optional<std::filesystem::path> ProfileFolderOfEnvironment() {
  return ProfileFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              FileSystem& fs, const WorkingDate& today,
              const std::optional<std::filesystem::path>& profiles) {
  std::optional<Arguments> a;
  ProfileRun run;
  try {
    // A profile's options are checked by the same parser, one line at a time.
    run = PrepareProfile(args, profiles, [](const std::vector<std::string>& words) {
      std::vector<std::string> one = {"statement"};
      one.insert(one.end(), words.begin(), words.end());
      std::ostringstream unused;
      Parse(one, unused);
    });
    a = Parse(run.args, out);
  } catch (const UsageError& e) {
    err << "pursekep-import: " << e.what() << "\n"
        << "Try 'pursekep-import --help'.\n";
    return kExitUsage;
  } catch (const ProfileNameError& e) {
    err << "pursekep-import: " << e.what() << "\n"
        << "Try 'pursekep-import --help'.\n";
    return kExitUsage;
  } catch (const ProfileError& e) {
    err << "pursekep-import: " << e.what() << "\n";
    return kExitFailed;
  }
  if (!a) return kExitOk;
  // A CSV listing is all that goes to out, for a program to read; the counts go to err.
  std::ostream& said = a->list_format == ListFormat::kCsv ? err : out;
  const int status = Import(*a, said, err, fs, today, out);
  if (status != kExitOk) {
    if (!run.save_as.empty())
      err << "pursekep-import: the bank profile " << run.save_as << " was not saved\n";
    return status;
  }
  // Saved once the options have read the statement.
  try {
    const std::string saved = SaveProfileOf(run, profiles);
    if (!saved.empty()) said << saved << "\n";
  } catch (const ProfileError& e) {
    err << "pursekep-import: " << e.what() << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace pk::import
