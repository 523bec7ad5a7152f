// Number conventions of the BASIC runtime: numeric value of a text, plain text of a number,
// rounding to a whole number and to cents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pk {

// VAL: leading blanks skipped, optional sign, digits, optional point and digits, optional
// exponent (E or D); stops at the first other character (a blank too); 0 when no number starts
// the text. A value beyond double range gives plus or minus infinity, one too small for it 0.
double NumericValue(std::string_view text);

// STR$ of a single-precision value: at most 7 significant digits, no trailing zeros, no zero
// before the point (".5"), exponent form past seven digit positions ("1E+07"); a leading blank
// for values of 0 or more, a minus sign otherwise.
std::string PlainText(float value);

// STR$ of a whole number: " 12", "-3".
std::string PlainTextInt(long value);

// The plain text without its leading blank (the form used in files and fields): "12.5", "-3".
std::string PlainTextBare(float value);

// CINT: nearest whole number, halves to even; throws BasicError(6) outside -32768..32767.
int16_t RoundToInt(double value);

// The size of a whole number without its sign, the most negative one included.
constexpr uint64_t Magnitude(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Nearest whole number with halves to even, in a wide range (no overflow check below 2^62).
int64_t RoundHalfEven(double value);

// value * 100 rounded half-to-even, / 100, stored as single precision; throws BasicError(6)
// when the result does not fit a single (or is not a number).
float RoundToCents(double value);

// A double stored into a single: nearest float; throws BasicError(6) beyond the single range
// (infinities and NaN included).
float ToSingle(double value);

// Whole-number value of a text as read for a 16-bit integer: RoundToInt(NumericValue(text)).
int16_t IntegerValue(std::string_view text);

}  // namespace pk
