#include "basic/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "basic/error.h"
#include "basic/number_scan.h"

namespace pk {

double NumericValue(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return ScanNumber(text.substr(start)).value;
}

namespace {

constexpr int kSingleDigits = 7;

// The exact decimal digits of a finite non-zero float, rounded to seven significant digits
// (halves away from zero, on the exact binary value), and the power of ten of the first digit.
struct Digits {
  std::string digits;  // 1..7 digits, no trailing zeros
  int exponent = 0;    // value = d1.d2d3... * 10^exponent
};

Digits SevenDigits(float value) {
  // A float converted to double is exact, and %.*e with enough digits prints its exact expansion
  // (a float never needs more than 112 significant digits).
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.120e", std::fabs(static_cast<double>(value)));
  std::string mantissa;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') mantissa.push_back(*p);
  }
  int exponent = std::atoi(p + 1);

  std::string digits = mantissa.substr(0, kSingleDigits);
  if (mantissa[kSingleDigits] >= '5') {
    size_t i = kSingleDigits;  // digits[i - 1] is the digit the carry reaches
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i > 0) {
      ++digits[i - 1];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

std::string ExponentForm(const Digits& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  const int power = std::abs(d.exponent);
  out += d.exponent < 0 ? "E-" : "E+";
  if (power < 10) out += '0';
  return out + std::to_string(power);
}

std::string FixedForm(const Digits& d) {
  const int count = static_cast<int>(d.digits.size());
  // Each length below is 0 or more: the exponent is below 0, or whole is at least 1 and at
  // least count, or whole lies inside the digits.
  if (d.exponent < 0)
    return "." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  const int whole = d.exponent + 1;
  if (count <= whole) return d.digits + std::string(static_cast<size_t>(whole - count), '0');
  const auto point = static_cast<size_t>(whole);
  return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

// Digit positions the fixed-point form needs, zeros after the point included.
int FixedPositions(const Digits& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return -d.exponent - 1 + count;
  return std::max(count, d.exponent + 1);
}

}  // namespace

// Values a single cannot hold in the runtime (infinities, NaN) have no STR$ form; they come out
// as INF / NAN rather than as undefined digits.
std::string PlainText(float value) {
  if (std::isnan(value)) return " NAN";
  const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
  if (std::isinf(value)) return sign + "INF";
  if (value == 0) return " 0";
  const Digits d = SevenDigits(value);
  if (FixedPositions(d) > kSingleDigits) return sign + ExponentForm(d);
  return sign + FixedForm(d);
}

std::string PlainTextInt(long value) {
  const std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

std::string PlainTextBare(float value) {
  std::string text = PlainText(value);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

namespace {

// Halves to even on a value already known to be finite and well inside the int64 range.
double NearestEven(double value) {
  const double low = std::floor(value);
  const double fraction = value - low;
  if (fraction > 0.5) return low + 1;
  if (fraction < 0.5) return low;
  return static_cast<int64_t>(low) % 2 == 0 ? low : low + 1;
}

constexpr double kTwoTo62 = 4611686018427387904.0;

}  // namespace

int16_t RoundToInt(double value) {
  if (!(value >= -32768.5 && value <= 32767.5)) throw BasicError(err::kOverflow);
  const double rounded = NearestEven(value);
  if (rounded < -32768 || rounded > 32767) throw BasicError(err::kOverflow);
  return static_cast<int16_t>(rounded);
}

int64_t RoundHalfEven(double value) {
  if (!(std::fabs(value) < kTwoTo62)) throw BasicError(err::kOverflow);
  return static_cast<int64_t>(NearestEven(value));
}

float ToSingle(double value) {
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) throw BasicError(err::kOverflow);
  return static_cast<float>(value);
}

float RoundToCents(double value) {
  const double cents = value * 100;
  // From 2^52 on a double holds no fraction: the value is whole cents already.
  if (std::fabs(cents) >= 4503599627370496.0) return ToSingle(value);
  return ToSingle(static_cast<double>(RoundHalfEven(cents)) / 100);
}

int16_t IntegerValue(std::string_view text) {
  return RoundToInt(NumericValue(text));
}

}  // namespace pk
