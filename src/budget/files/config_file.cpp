#include "budget/files/config_file.h"

#include "basic/csv_text.h"
#include "basic/error.h"
#include "basic/text.h"
#include "budget/files/file_names.h"

namespace pk {

namespace {

constexpr int kConfigAccounts = kAccountSlots - 1;  // slot 40 is never stored
constexpr size_t kNameWidth = 10;
constexpr size_t kTypeWidth = 2;

// The tables of $config.dat as read, taken over by the state only when the whole file was
// read, so a damaged file leaves the configuration in memory as it was.
struct ConfigTables {
  int16_t account_count = 0;
  std::array<std::string, kAccountSlots + 1> account_name{};
  std::array<std::string, kAccountSlots + 1> account_type{};
  std::array<float, kAccountSlots + 1> account_budget{};
  int16_t income_count = 0;
  std::array<std::string, kIncomeSlots + 1> income_name{};
  std::array<std::string, kIncomeSlots + 1> income_type{};
  std::array<float, kIncomeSlots + 1> income_amount{};
  float monthly_income = 0;
  float expendable_amount = 0;
};

int16_t CheckedCount(int16_t count, int limit) {
  if (count < 0 || count > limit) throw BasicError(err::kSubscriptOutOfRange, "count out of range");
  return count;
}

// Names and types are fixed-width fields everywhere else; a hand-edited file may hold them
// shorter or longer.
ConfigTables ReadTables(CsvReader& in) {
  ConfigTables t;
  t.account_count = CheckedCount(in.Integer(), kConfigAccounts);
  for (int i = 1; i <= kConfigAccounts; ++i) {
    t.account_name[i] = FitField(in.Text(), kNameWidth);
    t.account_type[i] = FitField(in.Text(), kTypeWidth);
    t.account_budget[i] = in.Single();
  }
  t.income_count = CheckedCount(in.Integer(), kIncomeSlots);
  for (int j = 1; j <= kIncomeSlots; ++j) {
    t.income_name[j] = FitField(in.Text(), kNameWidth);
    t.income_type[j] = FitField(in.Text(), kTypeWidth);
    t.income_amount[j] = in.Single();
  }
  t.monthly_income = in.Single();
  t.expendable_amount = in.Single();
  in.Single();  // two reserved items, read and discarded
  in.Single();
  return t;
}

void TakeOver(State& s, const ConfigTables& t) {
  s.AccountCount = t.account_count;
  for (int i = 1; i <= kConfigAccounts; ++i) {
    s.AccountName[i] = t.account_name[i];
    s.AccountType[i] = t.account_type[i];
    s.AccountBudget[i] = t.account_budget[i];
  }
  s.IncomeCount = t.income_count;
  for (int j = 1; j <= kIncomeSlots; ++j) {
    s.IncomeName[j] = t.income_name[j];
    s.IncomeType[j] = t.income_type[j];
    s.IncomeAmount[j] = t.income_amount[j];
  }
  s.MonthlyIncome = t.monthly_income;
  s.ExpendableAmount = t.expendable_amount;
}

// 0 monochrome, 1 colour and 2 "probe the adapter" are kept. Any other stored value selects
// colour anyway; it becomes 1 so that it can never be taken for the 5 that marks the reading
// of a data file.
int16_t StoredDisplayMode(int16_t value) {
  return value == 0 || value == 2 ? value : 1;
}

}  // namespace

ConfigRead ReadConfig(Program& program) {
  State& s = program.state;
  if (!program.files.Exists(kConfigFile)) return ConfigRead::kMissing;
  CsvReader in(program.files.ReadAll(kConfigFile));
  s.DisplayMode = StoredDisplayMode(in.Integer());
  s.VersionMark = in.Text();
  if (s.VersionMark == "Reserved") return ConfigRead::kPreviousVersion;
  TakeOver(s, ReadTables(in));
  return ConfigRead::kRead;
}

std::string ConfigFileBytes(const State& s) {
  CsvWriter out;
  out.Integer(s.DisplayMode);
  out.Text("3.0");
  out.Integer(s.AccountCount);
  for (int i = 1; i <= kConfigAccounts; ++i) {
    out.Text(s.AccountName[i]);
    out.Text(s.AccountType[i]);
    out.Single(s.AccountBudget[i]);
  }
  out.Integer(s.IncomeCount);
  for (int j = 1; j <= kIncomeSlots; ++j) {
    out.Text(s.IncomeName[j]);
    out.Text(s.IncomeType[j]);
    out.Single(s.IncomeAmount[j]);
  }
  out.Single(s.MonthlyIncome);
  out.Single(s.ExpendableAmount);
  out.Integer(0);
  out.Integer(0);
  return out.data();
}

void SaveConfig(Program& program) {
  program.files.WriteAll(kConfigFile, ConfigFileBytes(program.state));
}

}  // namespace pk
