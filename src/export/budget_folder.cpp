#include "export/budget_folder.h"

#include "basic/error.h"
#include "budget/files/file_names.h"
#include "budget/files/file_parsers.h"
#include "budget/files/transaction_record.h"
#include "export/export_error.h"

namespace pk {

namespace {

// The notes a crash can leave of an action that only the budget program can finish.
constexpr std::string_view kUnfinishedNotes[] = {"pursekep.jnl", "pursekep.pnd"};

// Puts an error number into words. Errors without a fixed phrase keep the text they came with.
std::string What(int error_number, const std::string& what) {
  switch (error_number) {
    case err::kFileNotFound:
      return "the file is missing";
    case err::kInputPastEnd:
      return "the file ends early";
    case err::kTypeMismatch:
      return "a text stands where a number belongs";
    case err::kOverflow:
      return "a number is out of range";
    // The entry reader reports damage under this number with its own text, such as "record 12:
    // account 57 out of range", which must reach the user unchanged.
    case err::kSubscriptOutOfRange:
      return what;
    default:
      return what;
  }
}

// Reads one file through `parse`; any error is the bad-file verdict on that file. A text file
// is read up to the bound on text files, a record file (`records`) up to a full one.
template <typename Parse>
void ReadFile(const Files& files, std::string_view name, Parse&& parse, bool records = false) {
  try {
    // Parsing happens inside the try as well, so a damaged file gets the same kind of verdict as
    // an unreadable one.
    parse(files.ReadAll(name, records ? kMaxFileSize : kMaxTextFileSize));
  } catch (const BasicError& error) {
    throw ExportError(BadFileVerdict(files.dir(), name, error.number(), error.what()));
  }
}

}  // namespace

std::string_view BudgetFolder::Record(const std::string& file, int n) {
  // Record 1 starts at offset 0 and record 3 at twice kRecordLength, so n must lie between 1 and
  // RecordCount. The view points into the file's bytes and is valid only while that string lives
  // unchanged.
  return std::string_view(file).substr(static_cast<size_t>(n - 1) * kRecordLength, kRecordLength);
}

int BudgetFolder::RecordCount(const std::string& file) {
  // The division rounds down, so an incomplete record at the end is not counted.
  return static_cast<int>(file.size() / kRecordLength);
}

std::string BadFileVerdict(const std::filesystem::path& dir, std::string_view name,
                           int error_number, const std::string& what) {
  return (dir / std::string(name)).string() +
         ": a bad or missing file was encountered: " + What(error_number, what) + " (error " +
         std::to_string(error_number) + ")";
}

BudgetFolder ReadBudgetFolder(const Files& files) {
  for (std::string_view note : kUnfinishedNotes)
    if (files.Exists(note))
      throw ExportError(files.dir().string() + " holds an unfinished action (" + std::string(note) +
                        "): start pursekep once in this folder to finish it");
  if (!files.Exists(kConfigFile))
    throw ExportError(files.dir().string() + " holds no budget (" + std::string(kConfigFile) +
                      " is missing): start pursekep there first, or name the folder with -C");

  BudgetFolder folder;
  folder.dir = files.dir();
  State& s = folder.state;
  ReadFile(files, kConfigFile, [&](std::string bytes) { ParseConfig(std::move(bytes), s); });
  if (s.VersionMark == "Reserved")
    throw ExportError((files.dir() / std::string(kConfigFile)).string() +
                      ": Data for previous version found! (pursekep-convert turns it into "
                      "this version's files)");
  s.Account(kExpendable).name = "Expendable";
  ReadFile(files, kBalancesFile, [&](std::string bytes) { ParseBalances(std::move(bytes), s); });
  ReadFile(
      files, kDebitsFile, [&](std::string bytes) { folder.debits = std::move(bytes); }, true);
  ReadFile(
      files, kCreditsFile, [&](std::string bytes) { folder.credits = std::move(bytes); }, true);
  ReadFile(files, kDebitIndexFile, [&](std::string bytes) {
    ParseMonthIndex(
        std::move(bytes), [&] { return BudgetFolder::RecordCount(folder.debits); }, s.DebitIndex);
  });
  ReadFile(files, kCreditIndexFile, [&](std::string bytes) {
    ParseMonthIndex(
        std::move(bytes), [&] { return BudgetFolder::RecordCount(folder.credits); }, s.CreditIndex);
  });
  return folder;
}

}  // namespace pk
