#include "budget/files/file_parsers.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "basic/csv_text.h"
#include "basic/error.h"
#include "basic/text.h"
#include "budget/files/config_rows.h"

namespace pk {

namespace {

[[noreturn]] void OutOfRange(const char* what) {
  throw BasicError(err::kSubscriptOutOfRange, what);
}

// $config.dat ---------------------------------------------------------------------------------

constexpr int kConfigAccounts = kAccountSlots - 1;  // slot 40 is never stored

// The tables of $config.dat as read, taken over by the state only when the whole file was
// read, so a damaged file leaves the configuration in memory as it was.
struct ConfigTables {
  int16_t account_count = 0;
  std::array<AccountRow, kConfigAccounts> accounts{};  // accounts 1..39
  int16_t income_count = 0;
  std::array<IncomeRow, kIncomeSlots> incomes{};  // incomes 1..9
  float monthly_income = 0;
  float expendable_amount = 0;
};

int16_t CheckedCount(int16_t count, int limit) {
  if (count < 0 || count > limit) OutOfRange("count out of range");
  return count;
}

ConfigTables ReadTables(CsvReader& in) {
  ConfigTables t;
  t.account_count = CheckedCount(in.Integer(), kConfigAccounts);
  for (AccountRow& row : t.accounts) ReadConfigItems(in, row);
  t.income_count = CheckedCount(in.Integer(), kIncomeSlots);
  for (IncomeRow& row : t.incomes) ReadConfigItems(in, row);
  t.monthly_income = in.Single();
  t.expendable_amount = in.Single();
  in.Single();  // two reserved items, read and discarded
  in.Single();
  return t;
}

void TakeOver(State& s, const ConfigTables& t) {
  s.AccountCount = t.account_count;
  int account = 1;
  for (const AccountRow& row : t.accounts) CopyConfigItems(row, s.Account(account++));
  s.IncomeCount = t.income_count;
  int income = 1;
  for (const IncomeRow& row : t.incomes) CopyConfigItems(row, s.Income(income++));
  s.MonthlyIncome = t.monthly_income;
  s.ExpendableAmount = t.expendable_amount;
}

// 0 monochrome, 1 colour and 2 "probe the adapter" are kept. Any other stored value selects
// colour anyway; it becomes 1 so that it can never be taken for the 5 that marks the reading
// of a data file.
int16_t StoredDisplayMode(int16_t value) {
  return value == 0 || value == 2 ? value : 1;
}

// $account.bal --------------------------------------------------------------------------------

constexpr int kStoredBalances = kAccountSlots - 1;  // 1..39; the Expendable balance apart

// Month indexes --------------------------------------------------------------------------------

// A count from a file that is used to walk entries 1..count.
int16_t CheckedIndexCount(int16_t count, int capacity) {
  if (count < 0 || count > capacity) OutOfRange("index count out of range");
  return count;
}

IndexEntry ReadEntry(CsvReader& in) {
  IndexEntry entry;
  entry.date_key = in.Integer();
  entry.account_key = in.Integer();
  entry.record = in.Integer();
  return entry;
}

// Entries that will be used must point at a record (numbers start at 1) inside their record
// file, when it is there.
void CheckUsed(const std::vector<IndexEntry>& entries, int count,
               const RecordCount& records_on_file) {
  // The count was checked against the capacity, and every entry up to it was read.
  const std::span<const IndexEntry> used(entries.data(), static_cast<size_t>(count));
  for (const IndexEntry& entry : used)
    if (entry.record < 1) OutOfRange("index record number out of range");
  if (used.empty()) return;
  const int32_t records = records_on_file();
  if (records < 0) return;
  for (const IndexEntry& entry : used)
    if (entry.record > records) OutOfRange("index record past the end of its file");
}

}  // namespace

void ParseConfig(std::string bytes, State& s) {
  CsvReader in(std::move(bytes));
  s.DisplayMode = StoredDisplayMode(in.Integer());
  s.VersionMark = in.Text();
  if (s.VersionMark == "Reserved") return;
  TakeOver(s, ReadTables(in));
}

void ParseBalances(std::string bytes, State& s) {
  CsvReader in(std::move(bytes));
  std::array<float, kStoredBalances> balance{};  // accounts 1..39
  for (float& b : balance) b = in.Single();
  const float expendable = in.Single();
  const int16_t month = in.Integer();
  // The begun month picks month names and days; anything but 0..12 is a damaged file.
  if (month < 0 || month > 12) OutOfRange("month out of range");
  int account = 1;
  for (const float b : balance) s.Account(account++).balance = b;
  s.ExpendableBalance = expendable;
  s.CurrentMonth = month;
}

// The count must lie within 0..capacity and the file must hold at least count groups (fewer
// is input past the end, 62). The credit index's groups past its capacity are passed over, as
// no count can reach them; a group cut short at the end of the file is input past the end too.
void ParseMonthIndex(std::string bytes, const RecordCount& records_on_file, MonthIndex& index) {
  CsvReader in(std::move(bytes));
  const int16_t count = CheckedIndexCount(in.Integer(), index.capacity);
  std::vector<IndexEntry> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) entries.push_back(ReadEntry(in));
  if (index.kind == MonthIndexKind::kCredits) {
    while (static_cast<int>(entries.size()) < index.capacity && !in.AtEnd())
      entries.push_back(ReadEntry(in));
  }
  CheckUsed(entries, count, records_on_file);
  std::copy(entries.begin(), entries.end(), &index[1]);
  index.count = count;
}

}  // namespace pk
