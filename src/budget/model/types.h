// The account and income types. $config.dat and the screens hold a type as two letters; the
// rules of the program ask what the letters mean. Letters that name no type (only a
// hand-edited file holds them) stay in the row as they were read, so they are shown and
// written back unchanged, and mean kUnknown.
#pragma once

#include <cstdint>
#include <string_view>

namespace pk {

enum class AccountType : uint8_t {
  kMonthlyFixed,     // "EF"
  kMonthlyVariable,  // "EV": the type of a new account
  kWeekly,           // "EW": its budget is per week
  kExpendableSub,    // "EX": an Expendable sub-account, charged to the Expendable account
  kUnknown,
};

enum class IncomeType : uint8_t {
  kWeekly,         // "IW"
  kEveryTwoWeeks,  // "IB"
  kTwiceAMonth,    // "IS"
  kMonthly,        // "IM"
  kYearly,         // "IY": read from a file, though the editor does not offer it
  kUnscheduled,    // "IX": the type of a new income
  kUnknown,
};

AccountType AccountTypeOf(std::string_view letters);
IncomeType IncomeTypeOf(std::string_view letters);
// The two letters of a type; kUnknown has none (empty).
std::string_view LettersOf(AccountType type);
std::string_view LettersOf(IncomeType type);

}  // namespace pk
