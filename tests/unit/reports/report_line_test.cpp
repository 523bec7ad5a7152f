// Report lines laid out by printer column, and amounts too wide for their field.
#include "budget/reports/report_line.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(ReportLine, TextStartsAtItsColumn) {
  EXPECT_EQ(ReportLine().At(5, "ab").At(10, "c").text(), "    ab   c");
  EXPECT_EQ(ReportLine().At(1, "x").Then("y").At(4, "z").text(), "xy z");
  EXPECT_EQ(ReportLine().At(45, "").text(), std::string(44, ' '));
}

// An amount in its "%" form takes more room than its field: what follows moves right by the
// extra characters, so nothing is printed over it and the columns after it keep their gaps.
TEST(ReportLine, OverflowingAmountPushesTheRestOfTheLineRight) {
  const std::string line = ReportLine()
                               .Amount(45, "$$####.##", 123456)
                               .Then("*")
                               .Amount(56, "$$####.##", 1)
                               .At(67, "end")
                               .text();
  EXPECT_EQ(line,
            std::string(44, ' ') + "%$123456.00*" + std::string(1, ' ') + "    $1.00" + "  end");
  EXPECT_EQ(ReportLine().Amount(1, "+$$####.##", -12.5).At(11, "|").text(), "   -$12.50|");
}

// Text reaching past the next column is not printed over either: the rest moves right by the
// same number of characters.
TEST(ReportLine, TextReachingPastAColumnIsNotOverwritten) {
  EXPECT_EQ(ReportLine().At(1, "abcdef").At(4, "X").At(8, "Y").text(), "abcdefX   Y");
}

}  // namespace
}  // namespace pk
