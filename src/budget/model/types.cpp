#include "budget/model/types.h"

#include <array>
#include <utility>

namespace pk {

namespace {

template <typename Type, size_t N>
using LetterTable = std::array<std::pair<Type, std::string_view>, N>;

constexpr LetterTable<AccountType, 4> kAccountLetters = {{
    {AccountType::kMonthlyFixed, "EF"},
    {AccountType::kMonthlyVariable, "EV"},
    {AccountType::kWeekly, "EW"},
    {AccountType::kExpendableSub, "EX"},
}};

constexpr LetterTable<IncomeType, 6> kIncomeLetters = {{
    {IncomeType::kWeekly, "IW"},
    {IncomeType::kEveryTwoWeeks, "IB"},
    {IncomeType::kTwiceAMonth, "IS"},
    {IncomeType::kMonthly, "IM"},
    {IncomeType::kYearly, "IY"},
    {IncomeType::kUnscheduled, "IX"},
}};

template <typename Type, size_t N>
Type TypeOf(const LetterTable<Type, N>& table, std::string_view letters) {
  for (const auto& [type, text] : table)
    if (text == letters) return type;
  return Type::kUnknown;
}

template <typename Type, size_t N>
std::string_view LettersIn(const LetterTable<Type, N>& table, Type type) {
  for (const auto& [known, text] : table)
    if (known == type) return text;
  return {};
}

}  // namespace

AccountType AccountTypeOf(std::string_view letters) {
  return TypeOf(kAccountLetters, letters);
}

IncomeType IncomeTypeOf(std::string_view letters) {
  return TypeOf(kIncomeLetters, letters);
}

std::string_view LettersOf(AccountType type) {
  return LettersIn(kAccountLetters, type);
}

std::string_view LettersOf(IncomeType type) {
  return LettersIn(kIncomeLetters, type);
}

}  // namespace pk
