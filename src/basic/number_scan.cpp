/*
 * Turns the number at the front of a text into a double and the count of characters it used. One
 * pass marks where the whole digits, the fraction and the exponent begin and end. Those pieces are
 * joined into a string for from_chars, with the sign held back until the return. If the result
 * does not fit a double, the same marks decide between infinity and zero.
 */
#include "basic/number_scan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace pk {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

size_t SkipDigits(std::string_view text, size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

}  // namespace

ScannedNumber ScanNumber(std::string_view text) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const size_t int_begin = pos;
  pos = SkipDigits(text, pos);
  const size_t int_end = pos;
  size_t frac_begin = pos;
  size_t frac_end = pos;
  if (pos < text.size() && text[pos] == '.') {
    frac_begin = pos + 1;
    frac_end = SkipDigits(text, frac_begin);
    pos = frac_end;
  }
  // A sign or a point alone is no number, while "5." and ".5" both pass.
  if (int_end == int_begin && frac_end == frac_begin) return {};

  size_t exp_begin = pos;
  size_t exp_end = pos;
  if (pos < text.size() &&
      (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
    // Looks ahead with p, so pos moves only once a digit is found: "1E+" gives length 1, "1E+5"
    // length 4.
    size_t p = pos + 1;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    const size_t digits_end = SkipDigits(text, p);
    if (digits_end > p) {
      exp_begin = pos + 1;
      exp_end = digits_end;
      pos = digits_end;
    }
  }

  // Rebuilt in the one syntax from_chars takes (independent of the locale).
  std::string number(text.substr(int_begin, int_end - int_begin));
  if (number.empty()) number = "0";
  if (frac_end > frac_begin)
    number += "." + std::string(text.substr(frac_begin, frac_end - frac_begin));
  if (exp_end > exp_begin) number += "e" + std::string(text.substr(exp_begin, exp_end - exp_begin));

  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow or underflow: tell them apart by the power of ten of the first significant digit.
    long exponent = 0;
    if (exp_end > exp_begin) {
      size_t p = exp_begin;
      const bool exp_negative = text[p] == '-';
      if (text[p] == '+' || text[p] == '-') ++p;
      for (; p < exp_end; ++p) {
        // The cap keeps a long run of exponent digits from overflowing long.
        exponent = std::min(exponent * 10 + (text[p] - '0'), 100000000L);
      }
      if (exp_negative) exponent = -exponent;
    }
    long magnitude = 0;
    size_t first = int_begin;
    while (first < int_end && text[first] == '0') ++first;
    if (first < int_end) {
      magnitude = static_cast<long>(int_end - first);
    } else {
      size_t zeros = frac_begin;
      while (zeros < frac_end && text[zeros] == '0') ++zeros;
      // Zeros after the point count downwards: "0.001E-400" gives -2 - 400, so 0; "1E400" gives 1
      // + 400, so infinity.
      magnitude = -static_cast<long>(zeros - frac_begin);
    }
    value = exponent + magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return {negative ? -value : value, pos};
}

}  // namespace pk
