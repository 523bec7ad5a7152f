#include "budget/files/config_file.h"

#include "basic/csv_text.h"
#include "basic/error.h"
#include "basic/text.h"
#include "budget/files/file_names.h"
#include "budget/files/file_parsers.h"

namespace pk {

namespace {

constexpr int kConfigAccounts = kAccountSlots - 1;  // slot 40 is never stored
}  // namespace

ConfigRead ReadConfig(Files& files, State& s) {
  if (!files.Exists(kConfigFile)) return ConfigRead::kMissing;
  ParseConfig(files.ReadAll(kConfigFile), s);
  return s.VersionMark == "Reserved" ? ConfigRead::kPreviousVersion : ConfigRead::kRead;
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

void SaveConfig(Files& files, const State& state) {
  files.WriteAll(kConfigFile, ConfigFileBytes(state));
}

}  // namespace pk
