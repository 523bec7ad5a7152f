// The quoted amount formats of the reports and screens ("####.##", "$####.##", "$$####.##",
// "+$$####.##"), as PRINT USING lays them out, with the "%" overflow form.
#pragma once

#include <string>
#include <string_view>

namespace pk {

// Formats value with one of "####.##", "$####.##", "$$####.##", "+$$####.##".
// The value is rounded to two decimals first, an exact half cent to the even cent as
// round-to-cents does (0.125 shows as 0.12). Too wide for the field: "%" and the whole value
// in the same layout without leading blanks; the "$" that "$####.##" prints before its field
// stays in front ("$%12345.60"), as PRINT USING prints it.
std::string FormatAmount(std::string_view format, double value);

}  // namespace pk
