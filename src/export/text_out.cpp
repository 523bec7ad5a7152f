#include "export/text_out.h"

#include <cstdio>

#include "basic/numbers.h"
#include "basic/text.h"
#include "platform/cp437.h"

namespace pk {

namespace {

std::string Label(std::string_view name, const std::string& kind, int number) {
  if (IsBlank(name)) return kind + " " + std::to_string(number);
  if (IsDeleted(name)) return "Deleted " + ToLower(kind) + " " + std::to_string(number);
  return Utf8(TrimRight(name));
}

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month must be 1 to 12, since it indexes the table.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::string Utf8(std::string_view cp437) {
  return Cp437ToUtf8(cp437);
}

std::string Decimal(int64_t cents) {
  const uint64_t magnitude = Magnitude(cents);
  std::string text = (cents < 0 ? "-" : "") + std::to_string(magnitude / 100);
  text += '.';
  text += static_cast<char>('0' + magnitude % 100 / 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

std::string AccountLabel(const State& s, int account) {
  if (account == kExpendable) return "Expendable";
  if (account < 1 || account > kAccountSlots) return "Account " + std::to_string(account);
  return Label(s.Account(account).name, "Account", account);
}

std::string IncomeLabel(const State& s, int income) {
  if (income < 1 || income > kIncomeSlots) return "Income " + std::to_string(income);
  return Label(s.Income(income).name, "Income", income);
}

std::string IsoDate(int year, int month, int day) {
  const int last = DaysIn(year, month);
  if (day > last) day = last;
  std::string text = "0000-00-00";
  for (int i = 3, y = year; i >= 0; --i, y /= 10)
    text[static_cast<size_t>(i)] = static_cast<char>('0' + y % 10);
  text[5] = static_cast<char>('0' + month / 10);
  text[6] = static_cast<char>('0' + month % 10);
  text[8] = static_cast<char>('0' + day / 10);
  text[9] = static_cast<char>('0' + day % 10);
  return text;
}

}  // namespace pk
