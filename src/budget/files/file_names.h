// The names of the budget program's files in the current folder, spelled as the program
// creates them (existing files are matched case-blind by Files).
#pragma once

#include <string_view>

namespace pk {

constexpr std::string_view kConfigFile = "$config.dat";
constexpr std::string_view kBalancesFile = "$account.bal";
constexpr std::string_view kDebitsFile = "debits.dat";
constexpr std::string_view kCreditsFile = "credits.dat";
constexpr std::string_view kDebitIndexFile = "debits.idx";
constexpr std::string_view kCreditIndexFile = "credits.idx";
constexpr std::string_view kMemosFile = "$account.inf";

}  // namespace pk
