/*
 * Pins down the text FormatAmount gives for a format and a value, mostly through tables that are
 * compared row by row. The cases go from amounts that fit their field, through rounding, to those
 * too wide for it, then to infinities, not-a-number and malformed formats.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "basic/amount_format.h"

namespace pk {
namespace {

// The value is a double, so a literal with an f suffix is rounded to single first and then
// widened: the case tests that nearby value, not the decimal as written.
struct AmountCase {
  const char* format;
  double value;
  const char* text;
};

// A single $ stays in the first column, while $$ moves up against the number and makes room for
// one more digit: "$12345.60" fills all nine places of "$$####.##". A minus sign uses up a place
// as well, and a leading + shows the sign of positive amounts and zero too.
TEST(FormatAmount, RightAlignsInTheFieldOfItsFormat) {
  const AmountCase cases[] = {
      {"####.##", 0.5, "   0.50"},
      {"####.##", -3.25, "  -3.25"},
      {"####.##", 0, "   0.00"},
      {"####.##", 12.5, "  12.50"},
      {"####.##", 9999.99f, "9999.99"},
      {"####.##", -999.99f, "-999.99"},
      {"####.##", -0.5, "  -0.50"},
      {"$####.##", 12.5, "$  12.50"},
      {"$####.##", 0, "$   0.00"},
      {"$####.##", -3.25, "$  -3.25"},
      {"$####.##", 9999.99f, "$9999.99"},
      {"$$####.##", 12.5, "   $12.50"},
      {"$$####.##", 0, "    $0.00"},
      {"$$####.##", 12345.6f, "$12345.60"},
      {"$$####.##", -12.5, "  -$12.50"},
      {"$$####.##", 99999.99f, "$99999.99"},
      {"$$####.##", -9999.99f, "-$9999.99"},
      {"$$####.##", 0.5, "    $0.50"},
      {"+$$####.##", 12.5, "   +$12.50"},
      {"+$$####.##", -12.5, "   -$12.50"},
      {"+$$####.##", 0, "    +$0.00"},
      {"+$$####.##", 12345.6f, "+$12345.60"},
      {"+$$####.##", -12345.6f, "-$12345.60"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAmount(c.format, c.value), c.text) << c.format << ' ' << c.value;
  }
}

// Rounding comes before the width check: 9999.996 becomes 10000.00, eight characters for a field
// of seven.
TEST(FormatAmount, RoundsToCentsFirst) {
  const AmountCase cases[] = {
      {"####.##", 1.005f, "   1.00"},  // the single lies just below 1.005
      {"####.##", 1.065f, "   1.07"},  // and this one just above 1.065
      {"####.##", 0.125f, "   0.12"},  // an exact half cent goes to the even cent
      {"####.##", 0.375f, "   0.38"},          {"####.##", -0.125f, "  -0.12"},
      {"####.##", -0.004f, "   0.00"},      // no minus sign once it rounds to nothing
      {"####.##", 9999.996f, "%10000.00"},  // rounding can push it out of the field
      {"$$####.##", 99999.995, "%$100000.00"}, {"$$####.##", 0.999, "    $1.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAmount(c.format, c.value), c.text) << c.format << ' ' << c.value;
  }
}

// The number is printed whole after the per cent sign, never cut: -1234.50 needs eight places
// where "####.##" has seven.
TEST(FormatAmount, TooWideForTheFieldGivesThePerCentForm) {
  const AmountCase cases[] = {
      {"$$####.##", 123456, "%$123456.00"},
      {"$$####.##", 100000, "%$100000.00"},
      {"$$####.##", -12345.6f, "%-$12345.60"},
      {"####.##", 12345.6f, "%12345.60"},
      {"####.##", -1234.5, "%-1234.50"},
      {"$####.##", 12345.6f, "$%12345.60"},  // the leading $ is printed before the field
      {"+$$####.##", 123456, "%+$123456.00"},
      {"+$$####.##", -123456, "%-$123456.00"},
      {"$$####.##", 1e20, "%$100000000000000000000.00"},
      {"####.##", 3e38f, "%300000000549775575777803994281145270272.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAmount(c.format, c.value), c.text) << c.format << ' ' << c.value;
  }
}

TEST(FormatAmount, ValuesNoSingleHoldsShowAsOverflow) {
  EXPECT_EQ(FormatAmount("$$####.##", std::numeric_limits<double>::infinity()), "%$INF.");
  EXPECT_EQ(FormatAmount("####.##", -std::numeric_limits<double>::infinity()), "%-INF.");
  EXPECT_EQ(FormatAmount("####.##", std::numeric_limits<double>::quiet_NaN()), "%NAN.");
}

// Ties go to the even digit at whatever place is printed last, so 12.5 gives 12 and 3.25 gives
// 3.2. An empty format or a stray character inside one is refused with an exception.
TEST(FormatAmount, OtherFieldShapesFollowTheSameRules) {
  EXPECT_EQ(FormatAmount("###", 12.5), " 12");
  EXPECT_EQ(FormatAmount("##.#", 3.25), " 3.2");
  EXPECT_THROW(FormatAmount("", 1), std::invalid_argument);
  EXPECT_THROW(FormatAmount("##x.##", 1), std::invalid_argument);
}

}  // namespace
}  // namespace pk
