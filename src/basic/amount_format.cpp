#include "basic/amount_format.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "basic/numbers.h"

namespace pk {

namespace {

// The parts of a PRINT USING numeric field: [+][$$ or literal $]#...[.#...].
struct FieldLayout {
  std::string literal;  // printed before the field as it stands ("$" of "$####.##")
  bool sign_always = false;
  bool floating_dollar = false;
  int positions = 0;  // characters before the point: digits, floating dollar, sign
  int decimals = 0;
  bool point = false;
};

FieldLayout ParseFormat(std::string_view format) {
  FieldLayout layout;
  size_t i = 0;
  if (i < format.size() && format[i] == '+') {
    layout.sign_always = true;
    layout.positions += 1;
    ++i;
  }
  if (format.substr(i, 2) == "$$") {
    layout.floating_dollar = true;
    layout.positions += 2;
    i += 2;
  } else if (i < format.size() && format[i] == '$' && !layout.sign_always) {
    layout.literal = "$";
    ++i;
  }
  for (; i < format.size() && format[i] == '#'; ++i) ++layout.positions;
  if (i < format.size() && format[i] == '.') {
    layout.point = true;
    for (++i; i < format.size() && format[i] == '#'; ++i) ++layout.decimals;
  }
  if (i != format.size() || layout.positions == 0 || layout.decimals > 9) {
    throw std::invalid_argument("amount format " + std::string(format));
  }
  return layout;
}

// Whole part and decimals of |value| rounded to the given decimals, and its sign afterwards.
struct Rounded {
  std::string whole;
  std::string fraction;
  bool negative = false;
};

// 10 to the power of 0..9 decimals, exactly (as std::pow gives them, without its tables).
constexpr std::array<double, 10> kPowersOfTen = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

Rounded RoundForDisplay(double value, int decimals) {
  const double scale = kPowersOfTen.at(static_cast<size_t>(decimals));
  const double scaled = value * scale;
  Rounded out;
  if (std::fabs(scaled) < 4503599627370496.0) {  // 2^52: below it the halves still exist
    // Halves go to the even number, as round-to-cents does, so that an amount is shown as it
    // will be saved: 0.125 shows as 0.12.
    const int64_t units = RoundHalfEven(scaled);
    const uint64_t magnitude = Magnitude(units);
    const uint64_t unit_scale = static_cast<uint64_t>(scale);
    out.whole = std::to_string(magnitude / unit_scale);
    if (decimals > 0) {
      const std::string fraction = std::to_string(magnitude % unit_scale);
      // The fraction is below the scale, so it has at most `decimals` digits.
      out.fraction = std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    out.negative = units < 0;
  } else {
    // Too large for whole units in 64 bits: the C library rounds the exact value, also to even.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    const std::string text = buffer;
    const size_t point = text.find('.');
    out.whole = text.substr(0, point);
    if (point != std::string::npos) out.fraction = text.substr(point + 1);
    out.negative = value < 0;
  }
  return out;
}

}  // namespace

// A value that is not a number or infinite (no single the program keeps can be) is shown as
// the overflow form with INF or NAN for its digits.
std::string FormatAmount(std::string_view format, double value) {
  const FieldLayout layout = ParseFormat(format);
  std::string digits;
  std::string fraction;
  bool negative = false;
  if (std::isfinite(value)) {
    const Rounded rounded = RoundForDisplay(value, layout.decimals);
    digits = rounded.whole;
    fraction = rounded.fraction;
    negative = rounded.negative;
  } else {
    digits = std::isnan(value) ? "NAN" : "INF";
    negative = value < 0;
  }

  std::string number;
  if (negative) {
    number = "-";
  } else if (layout.sign_always) {
    number = "+";
  }
  if (layout.floating_dollar) number += '$';
  number += digits;
  const std::string tail = layout.point ? "." + fraction : "";

  const int width = static_cast<int>(number.size());
  if (!std::isfinite(value) || width > layout.positions) {
    return layout.literal + "%" + number + tail;
  }
  // The number fits its positions here, so the pad is 0 or more.
  return layout.literal + std::string(static_cast<size_t>(layout.positions - width), ' ') + number +
         tail;
}

}  // namespace pk
