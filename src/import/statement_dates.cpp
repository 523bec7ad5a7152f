#include "import/statement_dates.h"

#include <algorithm>
#include <cctype>

#include "import/statement_text.h"

namespace pk::import {

std::optional<DateOrder> DateOrderNamed(std::string_view name) {
  // Collects each of M, D and Y once, in order: "DD.MM.YY" gives "DMY". "MM/YY" gives "MY", which
  // matches no order.
  std::string letters;
  for (char c : name) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if ((up == 'M' || up == 'D' || up == 'Y') && letters.find(up) == std::string::npos)
      letters += up;
    else if (std::isalpha(static_cast<unsigned char>(c)) && letters.find(up) == std::string::npos)
      return std::nullopt;
  }
  if (letters == "MDY") return DateOrder::kMonthDayYear;
  if (letters == "DMY") return DateOrder::kDayMonthYear;
  if (letters == "YMD") return DateOrder::kYearMonthDay;
  return std::nullopt;
}

std::optional<DateText> SplitDate(std::string_view text) {
  text = Trimmed(text);
  const auto digit = [&](size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
  };
  // YYYYMMDD, perhaps followed by a time, as banks write dates without separators.
  if (text.size() >= 8 && std::all_of(text.begin(), text.begin() + 8,
                                      [](unsigned char c) { return std::isdigit(c); })) {
    if (digit(8)) return std::nullopt;
    const std::string_view rest = Trimmed(text.substr(8));
    if (!rest.empty() && rest[0] != 'T' && !std::isdigit(static_cast<unsigned char>(rest[0])))
      return std::nullopt;
    DateText out;
    out.first = *Digits(text.substr(0, 4), 4);
    out.second = *Digits(text.substr(4, 2), 2);
    out.third = *Digits(text.substr(6, 2), 2);
    out.first_digits = 4;
    out.third_digits = 2;
    return out;
  }
  int values[3] = {0, 0, 0};
  size_t digits[3] = {0, 0, 0};
  DateText out;
  size_t group = 0, i = 0;
  while (i < text.size() && group < 3) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 4)
      values[group] = values[group] * 10 + (text[i++] - '0');
    digits[group] = i - start;
    if (digits[group] == 0) return std::nullopt;
    if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    ++group;
    if (group == 3) break;
    if (i >= text.size()) return std::nullopt;
    const char sep = text[i];
    if (sep != '/' && sep != '-' && sep != '.' && sep != '\'') return std::nullopt;
    if (sep == '\'' && group == 2) out.apostrophe = true;
    ++i;
  }
  if (group != 3) return std::nullopt;
  // Whatever follows the date must be a time or a trailing dot ("10.06.2026.").
  const std::string_view rest = Trimmed(text.substr(i));
  if (!rest.empty() && rest != "." &&
      !(rest[0] == 'T' || std::isdigit(static_cast<unsigned char>(rest[0]))))
    return std::nullopt;
  out.first = values[0];
  out.second = values[1];
  out.third = values[2];
  out.first_digits = digits[0];
  out.third_digits = digits[2];
  return out;
}

// One telling date is enough: 03/25/2026 makes 03/04/2026 month first too. If some dates say day
// first and others month first, the fallback is used and ResolveDate judges each date.
DateOrder DetectDateOrder(const std::vector<DateText>& dates, DateOrder fallback) {
  bool year_first = !dates.empty(), day_first = false, month_first = false;
  for (const DateText& d : dates) {
    year_first = year_first && d.first_digits == 4;
    if (d.first_digits <= 2 && d.first > 12) day_first = true;
    if (d.first_digits <= 2 && d.second > 12) month_first = true;
  }
  if (year_first) return DateOrder::kYearMonthDay;
  if (day_first && !month_first) return DateOrder::kDayMonthYear;
  if (month_first && !day_first) return DateOrder::kMonthDayYear;
  return fallback;
}

std::optional<Ymd> ResolveDate(const DateText& date, DateOrder order) {
  Ymd out;
  size_t year_digits;
  switch (order) {
    case DateOrder::kYearMonthDay:
      out = {date.first, date.second, date.third};
      year_digits = date.first_digits;
      break;
    case DateOrder::kDayMonthYear:
      out = {date.third, date.second, date.first};
      year_digits = date.third_digits;
      break;
    default:
      out = {date.third, date.first, date.second};
      year_digits = date.third_digits;
      break;
  }
  // 26 becomes 2026 and 85 becomes 1985, but 85 after an apostrophe becomes 2085. Three-digit
  // years are refused; four digits stand as written.
  if (year_digits <= 2) {
    out.year += date.apostrophe || out.year < 70 ? 2000 : 1900;
  } else if (year_digits != 4) {
    return std::nullopt;
  }
  if (!ValidDate(out.year, out.month, out.day)) return std::nullopt;
  return out;
}

}  // namespace pk::import
