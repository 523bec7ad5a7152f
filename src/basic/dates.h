// Date texts: MM/DD of the program, MM-DD-YYYY of the system date.
#pragma once

#include <string>
#include <string_view>

namespace pk {

// The date-field check: a valid month/day text becomes "MM/DD", anything else five blanks.
std::string NormalizeDate(std::string_view text);

// Month-index date key of a "MM/DD" text: value of characters 1-2 * 100 + value of 4-5.
int DateKey(std::string_view date);

// "January".."December" for 1..12; any other number gives `otherwise` (the look-up leaves
// its destination unchanged).
std::string MonthName(int month, std::string_view otherwise = {});

}  // namespace pk
