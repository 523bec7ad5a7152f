// The version 1.x and version 2.x conversions.
//
// Old files are replaced only once everything new is complete. Every old file, the
// configuration and balances included, is read and converted in memory before the first file
// is written, so a damaged or oversized file ends in the error box, and a refusal (a removed
// line in version 1.x files, a record file the budget program would not load) in its message
// box, with the folder exactly as it was. New files are written whole (through a temporary file,
// renamed into place; the version 1 data files as ndebits.dat and ncredits.dat, which are then
// renamed over the old ones, with no moment at which either is missing). $account.bal is written
// before $config.dat, whose appearance marks the conversion as done. Both conversions give the same
// result when run again on files they have already converted, so a conversion cut short by a
// crash can simply be run again.

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

#include "basic/text.h"
#include "convert/balance_files.h"
#include "convert/config_files.h"
#include "convert/month_index.h"
#include "convert/operations.h"
#include "convert/records.h"
#include "convert/screens.h"

namespace pk::convert {

namespace {

// The whole file, or nothing when it does not exist.
std::string ReadIfExists(Files& files, std::string_view name) {
  return files.Exists(name) ? files.ReadAll(name, kMaxFileSize) : std::string();
}

// A record file the budget program loads: whole records only (a cut last record would be
// lost without a word, or written over by the next entry), and no more of them than it can
// number. Otherwise the message box names the file and false is returned.
bool LoadableRecords(Converter& cv, std::string_view name, off_t size) {
  const std::string file = ToUpper(name);
  if (size / kRecordLength > kMaxRecords) {
    ShowConverterMessage(cv, file + " has too many records!");
    return false;
  }
  if (size % kRecordLength != 0) {
    ShowConverterMessage(cv, file + " ends in a cut record!");
    return false;
  }
  return true;
}

// The size of a file that is left as it stands, looked at without reading it.
off_t SizeOf(const Files& files, std::string_view name) {
  struct stat st {};
  if (files.file_system().Stat(files.Resolve(name), &st) != 0) return 0;
  return st.st_size;
}

int32_t RecordCount(const std::string& data) {
  return static_cast<int32_t>(data.size() / kRecordLength);
}

std::string RecordAt(const std::string& data, int32_t n) {
  return data.substr(static_cast<size_t>(n - 1) * kRecordLength, kRecordLength);
}

// Converts the records of a version 1.x file into `out`, indexing each one, up to and
// including the first record marked removed. Returns true when it stopped at such a record.
bool ConvertV1Records(const std::string& data,
                      const std::function<std::string(std::string)>& convert, MonthIndex& index,
                      std::string& out) {
  const int32_t n = RecordCount(data);
  for (int32_t i = 1; i <= n; ++i) {
    const std::string record = convert(RecordAt(data, i));
    out += record;
    if (MarkedRemoved(record)) return true;
    index.Add({RecordDateKey(record), RecordAccountKey(record), static_cast<int16_t>(i)});
  }
  return false;
}

// The configuration and balances conversions, read and converted before any file is replaced.
struct ConvertedSettings {
  std::string config;
  std::string balances;
};

// Empty when accounts.bal has gone missing since the checks (the message has been shown).
std::optional<ConvertedSettings> ConvertSettings(Converter& cv, int month) {
  const ConverterConfig config = ReadOldConfig(cv.files.ReadAll("config.dat"));
  if (!cv.files.Exists("accounts.bal")) {
    ShowConverterMessage(cv, "ACCOUNTS.BAL file does not exist!");
    return std::nullopt;
  }
  const ConverterBalances balances = ReadOldBalances(cv.files.ReadAll("accounts.bal"));
  return ConvertedSettings{FormatConfig(config), FormatBalances(balances, config, month)};
}

// $config.dat last: once it exists the conversion counts as done.
void WriteSettings(Files& files, const ConvertedSettings& settings) {
  files.WriteAll("$account.bal", settings.balances);
  files.WriteAll("$config.dat", settings.config);
}

}  // namespace

void ConvertVersion1(Converter& cv) {
  Files& files = cv.files;
  if (files.Exists("$config.dat")) return ShowConverterMessage(cv, "Version 3.0 Files Exist!");
  if (files.Exists("debits.idx")) return ShowConverterMessage(cv, "Version 1.0 files not found!");
  if (!files.Exists("debits.dat")) {
    return ShowConverterMessage(cv, "DEBITS.DAT file does not exist!");
  }
  if (!files.Exists("accounts.bal")) {
    return ShowConverterMessage(cv, "ACCOUNTS.BAL file does not exist!");
  }
  // Looked at before they are read, so that a file of 1 GiB is named and never read.
  if (!LoadableRecords(cv, "credits.dat", SizeOf(files, "credits.dat")) ||
      !LoadableRecords(cv, "debits.dat", SizeOf(files, "debits.dat")))
    return;
  const std::string credits = ReadIfExists(files, "credits.dat");
  const std::string debits = files.ReadAll("debits.dat", kMaxFileSize);
  const int month = AskMonth(cv);
  ConversionWindow window(cv, "Converting files to new format", "and creating Index files.");
  auto stop = [&] {
    ShowConverterMessage(cv, "Version 1.0 files not found!");
    window.Close();
  };

  MonthIndex credit_index(kCreditIndexSize);
  std::string new_credits;
  if (ConvertV1Records(credits, ConvertV1Credit, credit_index, new_credits)) return stop();
  credit_index.Sort();
  MonthIndex debit_index(kDebitIndexSize);
  std::string new_debits;
  if (ConvertV1Records(debits, ConvertV1Debit, debit_index, new_debits)) return stop();
  debit_index.Sort();
  const std::optional<ConvertedSettings> settings = ConvertSettings(cv, month);
  if (!settings) return window.Close();

  {
    // The files change together: a crash on the way leaves the folder as it was, to be
    // converted again. Each rename replaces the old file at once.
    FileAction action(files);
    files.WriteAll("ncredits.dat", new_credits);
    files.WriteAll("credits.idx", credit_index.Format());
    files.WriteAll("ndebits.dat", new_debits);
    files.Rename("ncredits.dat", "credits.dat");
    files.Rename("ndebits.dat", "debits.dat");
    files.WriteAll("debits.idx", debit_index.Format());
    WriteSettings(files, *settings);
  }
  window.Complete();
  window.Close();
}

void ConvertVersion2(Converter& cv) {
  Files& files = cv.files;
  if (files.Exists("$config.dat")) return ShowConverterMessage(cv, "Version 3.0 Files Exist!");
  if (!files.Exists("debits.dat")) {
    return ShowConverterMessage(cv, "DEBITS.DAT file does not exist!");
  }
  if (!files.Exists("debits.idx")) {
    return ShowConverterMessage(cv, "DEBITS.IDX file does not exist!");
  }
  if (!files.Exists("accounts.bal")) {
    return ShowConverterMessage(cv, "ACCOUNTS.BAL file does not exist!");
  }
  // The credits stay as they are; they must load as well as the converted debits.
  if (!LoadableRecords(cv, "debits.dat", SizeOf(files, "debits.dat")) ||
      !LoadableRecords(cv, "credits.dat", SizeOf(files, "credits.dat")))
    return;
  std::string debits = files.ReadAll("debits.dat", kMaxFileSize);
  if (files.Exists("credits.idx"))
    MonthIndex::Parse(files.ReadAll("credits.idx"), kCreditIndexSize);
  const int month = AskMonth(cv);
  ConversionWindow window(cv, "Converting files for use with", "PURSEKEEP Version 3.0.");

  // Records are changed where they stand.
  const int32_t n = RecordCount(debits);
  for (int32_t j = 1; j <= n; ++j) {
    debits.replace(static_cast<size_t>(j - 1) * kRecordLength, kRecordLength,
                   ConvertV2Debit(RecordAt(debits, j)));
  }
  MonthIndex index = MonthIndex::Parse(files.ReadAll("debits.idx"), kDebitIndexSize);
  for (IndexEntry& e : index.entries()) e.account_key = ConvertV2AccountKey(e.account_key);

  const std::optional<ConvertedSettings> settings = ConvertSettings(cv, month);
  if (!settings) return window.Close();

  {
    FileAction action(files);  // the three files change together or not at all
    files.WriteAll("debits.dat", debits);
    files.WriteAll("debits.idx", index.Format());
    WriteSettings(files, *settings);
  }
  window.Complete();
  window.Close();
}

}  // namespace pk::convert
