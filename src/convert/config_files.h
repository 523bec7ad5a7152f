// The configuration as the converter holds it: the 80-line config.dat of versions 1.x and 2.x
// (19 accounts, 5 incomes) and the 152-line $config.dat of version 3.0 (39 accounts, 9 incomes).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pk::convert {

constexpr int kOldAccounts = 19;
constexpr int kOldIncomes = 5;
constexpr int kAccounts = 39;
constexpr int kIncomes = 9;

constexpr std::string_view kFreeName = "          ";  // ten blanks: a free slot

// Tables indexed from 1 as in the files; slot 0 unused.
struct ConverterConfig {
  int16_t DisplayMode = 1;
  std::string VersionMark;
  int16_t AccountCount = 0;
  std::array<std::string, kAccounts + 1> AccountName;
  std::array<std::string, kAccounts + 1> AccountType;
  std::array<float, kAccounts + 1> AccountBudget{};
  int16_t IncomeCount = 0;
  std::array<std::string, kIncomes + 1> IncomeName;
  std::array<std::string, kIncomes + 1> IncomeType;
  std::array<float, kIncomes + 1> IncomeAmount{};
  float MonthlyIncome = 0;
  float ExpendableAmount = 0;
  int16_t Trailing1 = 0;  // the two integers that end the file
  int16_t Trailing2 = 0;
};

// Reads the 80 lines of config.dat: accounts 1..19 and incomes 1..5 from the file, accounts
// 20..39 free ("EV", 0) and incomes 6..9 free ("IX", 0). A short or damaged file raises the
// reader's BasicError.
ConverterConfig ReadOldConfig(std::string data);

// The display flag and version mark, the first two lines of config.dat.
struct ConfigHead {
  int16_t display_flag = 1;
  std::string version_mark;
};
ConfigHead ReadOldConfigHead(std::string data);

// config.dat in its 80-line layout, accounts 1..19 and incomes 1..5 as held.
std::string FormatOldConfig(const ConverterConfig& config);

// $config.dat in its 152-line layout, as the conversions and the budget program write it.
ConverterConfig ReadConfig(std::string data);

// $config.dat in its 152-line layout with the version mark "3.0".
std::string FormatConfig(const ConverterConfig& config);

}  // namespace pk::convert
