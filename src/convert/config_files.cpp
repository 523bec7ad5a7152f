#include "convert/config_files.h"

#include <utility>

#include "basic/csv_text.h"

namespace pk::convert {

namespace {

void WriteTables(CsvWriter& out, const ConverterConfig& config, size_t accounts, size_t incomes) {
  out.Integer(config.AccountCount);
  for (size_t i = 1; i <= accounts; ++i) {
    out.Text(config.AccountName[i]);
    out.Text(config.AccountType[i]);
    out.Single(config.AccountBudget[i]);
  }
  out.Integer(config.IncomeCount);
  for (size_t j = 1; j <= incomes; ++j) {
    out.Text(config.IncomeName[j]);
    out.Text(config.IncomeType[j]);
    out.Single(config.IncomeAmount[j]);
  }
  out.Single(config.MonthlyIncome);
  out.Single(config.ExpendableAmount);
  out.Integer(config.Trailing1);
  out.Integer(config.Trailing2);
}

ConverterConfig ReadTables(std::string data, size_t accounts, size_t incomes) {
  CsvReader in(std::move(data));
  ConverterConfig config;
  config.DisplayMode = in.Integer();
  config.VersionMark = in.Text();
  config.AccountCount = in.Integer();
  for (size_t i = 1; i <= accounts; ++i) {
    config.AccountName[i] = in.Text();
    config.AccountType[i] = in.Text();
    config.AccountBudget[i] = in.Single();
  }
  config.IncomeCount = in.Integer();
  for (size_t j = 1; j <= incomes; ++j) {
    config.IncomeName[j] = in.Text();
    config.IncomeType[j] = in.Text();
    config.IncomeAmount[j] = in.Single();
  }
  config.MonthlyIncome = in.Single();
  config.ExpendableAmount = in.Single();
  config.Trailing1 = in.Integer();
  config.Trailing2 = in.Integer();
  return config;
}

}  // namespace

ConverterConfig ReadConfig(std::string data) {
  return ReadTables(std::move(data), kAccounts, kIncomes);
}

ConverterConfig ReadOldConfig(std::string data) {
  ConverterConfig config = ReadTables(std::move(data), kOldAccounts, kOldIncomes);
  for (size_t i = kOldAccounts + 1; i <= kAccounts; ++i) {
    config.AccountName[i] = kFreeName;
    config.AccountType[i] = "EV";
    config.AccountBudget[i] = 0;
  }
  for (size_t j = kOldIncomes + 1; j <= kIncomes; ++j) {
    config.IncomeName[j] = kFreeName;
    config.IncomeType[j] = "IX";
    config.IncomeAmount[j] = 0;
  }
  return config;
}

ConfigHead ReadOldConfigHead(std::string data) {
  CsvReader in(std::move(data));
  ConfigHead head;
  head.display_flag = in.Integer();
  head.version_mark = in.Text();
  return head;
}

std::string FormatOldConfig(const ConverterConfig& config) {
  CsvWriter out;
  out.Integer(config.DisplayMode);
  out.Text(config.VersionMark);
  WriteTables(out, config, kOldAccounts, kOldIncomes);
  return out.data();
}

std::string FormatConfig(const ConverterConfig& config) {
  CsvWriter out;
  out.Integer(config.DisplayMode);
  // The new mark is fixed here; the one read from the old file is kept only by FormatOldConfig.
  out.Text("3.0");
  WriteTables(out, config, kAccounts, kIncomes);
  return out.data();
}

}  // namespace pk::convert
