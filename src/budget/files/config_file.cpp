#include "budget/files/config_file.h"

#include "basic/csv_text.h"
#include "basic/error.h"
#include "basic/text.h"
#include "budget/files/config_rows.h"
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
  for (int i = 1; i <= kConfigAccounts; ++i) WriteConfigItems(out, s.Account(i));
  out.Integer(s.IncomeCount);
  for (int j = 1; j <= kIncomeSlots; ++j) WriteConfigItems(out, s.Income(j));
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
