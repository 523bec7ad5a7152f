// The quoted amount formats of the reports and screens ("####.##", "$####.##", "$$####.##",
// "+$$####.##"), as PRINT USING lays them out, with the "%" overflow form.
#pragma once

#include <string>
#include <string_view>

namespace pk {

// Formats value with one of "####.##", "$####.##", "$$####.##", "+$$####.##".
// The value is rounded to two decimals first. Too wide for the field: "%" and the whole value
// in the same layout without leading blanks.
std::string FormatAmount(std::string_view format, double value);

}  // namespace pk
