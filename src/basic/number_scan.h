// The number syntax shared by the numeric value of a text and the strict number items of the
// comma-separated text form.
#pragma once

#include <cstddef>
#include <string_view>

namespace pk {

struct ScannedNumber {
  double value = 0;
  size_t length = 0;  // characters that belong to the number (0: no number starts here)
};

// Reads [+|-] digits [. digits] [E|D [+|-] digits] from the start of text (no blanks skipped).
// At least one mantissa digit is needed; an exponent letter not followed by digits is not part
// of the number.
ScannedNumber ScanNumber(std::string_view text);

}  // namespace pk
