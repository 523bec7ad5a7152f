#include "basic/dates.h"

#include <cmath>

#include "basic/numbers.h"
#include "basic/text.h"

namespace pk {

namespace {

constexpr size_t kDateWidth = 5;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Plain text without its sign position, with a "0" in front of a value below 10.
std::string TwoDigitText(double value) {
  const std::string text = PlainTextBare(static_cast<float>(value));
  return value < 10 ? "0" + text : text;
}

}  // namespace

// The month is the digits before the first non-digit (the separator, any character); the day is
// the numeric value of what follows up to the fifth character. A day that is not a whole number
// ("1/2.5") is refused as well: it would give no MM/DD text.
std::string NormalizeDate(std::string_view text) {
  const std::string invalid(kDateWidth, ' ');
  const std::string date = TrimLeft(text);
  size_t separator = 0;  // 0-based position of the first non-digit among the first five
  while (separator < kDateWidth && separator < date.size() && IsDigit(date[separator])) {
    ++separator;
  }
  if (separator == kDateWidth || separator == date.size()) return invalid;

  const std::string_view chars(date);
  const double month = NumericValue(chars.substr(0, separator + 1));
  const double day = NumericValue(chars.substr(separator + 1, kDateWidth - separator - 1));
  if (!(month >= 1 && month <= 12 && day >= 1 && day <= 31)) return invalid;
  if (day != std::floor(day)) return invalid;
  return TwoDigitText(month) + "/" + TwoDigitText(day);
}

int DateKey(std::string_view date) {
  const double month = NumericValue(date.substr(0, 2));
  const double day = date.size() > 3 ? NumericValue(date.substr(3, 2)) : 0;
  return RoundToInt(month * 100 + day);
}

std::string MonthName(int month, std::string_view otherwise) {
  static constexpr const char* kNames[] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
  if (month < 1 || month > 12) return std::string(otherwise);
  return kNames[month - 1];
}

}  // namespace pk
