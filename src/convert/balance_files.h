// accounts.bal of versions 1.x and 2.x (balances 1..19, then the Expendable balance) and the
// $account.bal of version 3.0 written as the budget program's SaveBalances writes it.
#pragma once

#include <array>
#include <string>

#include "convert/config_files.h"

namespace pk::convert {

// Balance indexed from 1; slot 0 unused.
struct ConverterBalances {
  std::array<float, kAccounts + 1> Balance{};
  float ExpendableBalance = 0;
};

// Reads the 20 lines of accounts.bal; balances 20..39 are 0.
ConverterBalances ReadOldBalances(std::string data);

// A balance as SaveBalances stores it: below a cent either way becomes 0, else rounded to cents.
float CleanBalance(float balance);

// The 41 lines of $account.bal: balances 1..39 cleaned (0 for an account whose name is ten
// blanks), the cleaned Expendable balance, the begun month.
std::string FormatBalances(const ConverterBalances& balances, const ConverterConfig& config,
                           int current_month);

}  // namespace pk::convert
