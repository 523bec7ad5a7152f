// Dates as QIF and CSV statements write them: three numbers with separators, in an order the
// file does not say (month first in the United States, day first in most other places).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk::import {

enum class DateOrder { kUnknown, kMonthDayYear, kDayMonthYear, kYearMonthDay };

// "mdy", "dmy", "ymd", or a pattern such as MM/DD/YYYY or DD.MM.YY (the order of the first
// letters M, D and Y counts); nothing for anything else.
std::optional<DateOrder> DateOrderNamed(std::string_view name);

// A date text split into its three numbers.
struct DateText {
  int first = 0, second = 0, third = 0;
  size_t first_digits = 0, third_digits = 0;
  bool apostrophe = false;  // Quicken's 6/10'26: the year after an apostrophe is 20YY
};
// Nothing when the text is not three groups of digits, or eight digits YYYYMMDD (a time
// after the date is allowed).
std::optional<DateText> SplitDate(std::string_view text);

// The order that fits every one of the dates: year first when the first group has four
// digits, day first when some first number is above 12, month first when some second one is;
// `fallback` when they all fit either.
DateOrder DetectDateOrder(const std::vector<DateText>& dates, DateOrder fallback);

struct Ymd {
  int year = 0, month = 0, day = 0;
};
// The calendar date in that order; two-digit years are 2000-2069 and 1970-1999 (20YY after
// an apostrophe). Nothing when it is not a valid date.
std::optional<Ymd> ResolveDate(const DateText& date, DateOrder order);

}  // namespace pk::import
