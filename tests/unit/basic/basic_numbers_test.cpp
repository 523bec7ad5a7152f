/*
 * Checks the conversions between text, doubles, singles and 16-bit integers under BASIC's rules.
 * Reading is lenient: the number at the start of a text counts, the rest is ignored, and a text
 * without one gives 0. Narrowing is strict: a result that does not fit raises the overflow error,
 * which the tests catch through ErrorNumber. IntegerValue joins both halves, so bad text gives 0
 * but a huge number raises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "basic/error.h"
#include "basic/numbers.h"
#include "support/basic_error_number.h"

namespace pk {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumericValue, ReadsTheLeadingNumber) {
  // The exponent must be combined with the digits before the size is judged: 400 zeros and a 1
  // after the point stand for 1E-401, and E+500 lifts that to 1E99. A number that is too large
  // becomes infinity here, without an error.
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"12.50", 12.5},
      {"  7", 7},
      {"12X", 12},
      {"$12", 0},
      {"", 0},
      {"1,234", 1},
      {"-3", -3},
      {"+4", 4},
      {" -.5", -0.5},
      {".5", 0.5},
      {"5.", 5},
      {"1E3", 1000},
      {"1e-2", 0.01},
      {"2D2", 200},
      {"1.5E+2x", 150},
      {"1E", 1},  // an exponent letter without digits is not part of the number
      {"1E+", 1},
      {"-", 0},
      {".", 0},
      {"--5", 0},
      {"1 2", 1},  // a blank ends the number
      {"\t5", 0},  // only blanks are skipped
      {"0x10", 0},
      {"3.0", 3},
      {"0012", 12},
      {"1E999", kInf},
      {"-1E999", -kInf},
      {"1E-999", 0},
      {std::string(400, '9'), kInf},
      {"0." + std::string(400, '0') + "1", 0},
      {"0." + std::string(400, '0') + "1E+500", 1e99},
      {"1E99999999999999999999", kInf},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(NumericValue, KeepsTheSignOfAnUnderflowAndStopsAtANul) {
  // Minus zero compares equal to zero, so the sign bit has to be tested by itself.
  EXPECT_TRUE(std::signbit(NumericValue("-1E-999")));
  // The explicit length 4 keeps the NUL and the 3 in the string; without it the text would already
  // end after 12.
  EXPECT_EQ(NumericValue(std::string("12\0003", 4)), 12);
}

// A number that is not negative gets a blank where the minus would stand, and minus zero counts as
// zero. Fixed form reaches up to 9999999. Below 1, zeros after the point use up digit positions:
// .00012345 would take eight, so it is written as 1.2345E-04.
TEST(PlainText, WritesSevenSignificantDigitsTheWayStrDoes) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {0.25f, " .25"},
      {0.1f, " .1"},
      {0.01f, " .01"},
      {0.05f, " .05"},
      {2.0f, " 2"},
      {-3.0f, "-3"},
      {12.5f, " 12.5"},
      {1234.5f, " 1234.5"},
      {-1234.5f, "-1234.5"},
      {9999.99f, " 9999.99"},
      {450.0f, " 450"},
      {100000.0f, " 100000"},
      {123456.7f, " 123456.7"},
      {9999999.0f, " 9999999"},
      {9999.9996f, " 10000"},    // rounding to seven digits carries into a new digit
      {1234567.5f, " 1234568"},  // an exact half of the seventh digit goes up
      {1e7f, " 1E+07"},
      {-1e7f, "-1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {16777216.0f, " 1.677722E+07"},
      {3e38f, " 3E+38"},
      {1.0f / 3, " .3333333"},
      {2.0f / 3, " .6666667"},
      {1.0f / 30, " 3.333334E-02"},  // .03333334 would need eight digit positions
      {0.0333333f, " .0333333"},
      {0.0001234f, " .0001234"},  // exactly seven positions: still fixed
      {0.00012345f, " 1.2345E-04"},
      {-0.00012345f, "-1.2345E-04"},
      {1e-7f, " .0000001"},
      {1e-8f, " 1E-08"},
      {1.5e-10f, " 1.5E-10"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainText(c.value), c.text) << c.value;
  }
}

TEST(PlainText, ValuesNoSingleCanHoldStillGiveAText) {
  EXPECT_EQ(PlainText(std::numeric_limits<float>::infinity()), " INF");
  EXPECT_EQ(PlainText(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(PlainText(std::numeric_limits<float>::quiet_NaN()), " NAN");
}

// The first character cannot simply be cut off, because for a negative number it is the minus
// sign.
TEST(PlainText, BareFormDropsOnlyTheLeadingBlank) {
  EXPECT_EQ(PlainTextBare(12.5f), "12.5");
  EXPECT_EQ(PlainTextBare(-3.0f), "-3");
  EXPECT_EQ(PlainTextBare(0.25f), ".25");
  EXPECT_EQ(PlainTextBare(1234.5f), "1234.5");
  EXPECT_EQ(PlainTextBare(0.0f), "0");
  EXPECT_EQ(PlainTextBare(1e7f), "1E+07");
}

TEST(PlainText, WholeNumbers) {
  EXPECT_EQ(PlainTextInt(12), " 12");
  EXPECT_EQ(PlainTextInt(-3), "-3");
  EXPECT_EQ(PlainTextInt(0), " 0");
  EXPECT_EQ(PlainTextInt(1498), " 1498");
}

// A half goes to its even neighbour, so 2.5 gives 2 and 3.5 gives 4. The lower limit therefore
// accepts -32768.5, which rounds to -32768.
TEST(RoundToInt, HalvesGoToTheEvenNumber) {
  const struct {
    double value;
    int result;
  } cases[] = {
      {2.5, 2},       {3.5, 4},         {-2.5, -2},       {0.5, 0},           {1.5, 2},
      {-0.5, 0},      {2.4, 2},         {2.6, 3},         {-2.6, -3},         {0, 0},
      {32767, 32767}, {32767.4, 32767}, {-32768, -32768}, {-32768.5, -32768}, {40.49, 40},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.value), c.result) << c.value;
}

// NaN needs care in a range check: every ordering comparison with it is false, so testing for too
// small or too large would let it through.
TEST(RoundToInt, OutsideSixteenBitsIsAnOverflow) {
  for (double value : {32767.5, 32768.0, -32768.6, -32769.0, 1e300, kInf, -kInf, kNaN}) {
    EXPECT_EQ(ErrorNumber([&] { RoundToInt(value); }), err::kOverflow) << value;
  }
}

// 1e15 + 0.5 is exact in a double, so this is a true half. The limit here is that of a signed
// 64-bit integer, about 9.22e18, which 4e18 respects and 1e19 exceeds.
TEST(RoundHalfEven, WideRange) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(-3.5), -4);
  EXPECT_EQ(RoundHalfEven(12.5), 12);
  EXPECT_EQ(RoundHalfEven(1e15 + 0.5), 1000000000000000);
  EXPECT_EQ(RoundHalfEven(4e18), 4000000000000000000);
  for (double value : {1e19, -1e19, kInf, kNaN}) {
    EXPECT_EQ(ErrorNumber([&] { RoundHalfEven(value); }), err::kOverflow) << value;
  }
}

// 0.125 and 0.375 are exact in binary, so they are true half cents: 12.5 goes to 12 and 37.5 to
// 38. 1e30 must pass unchanged, although its cents are far beyond what RoundHalfEven accepts.
TEST(RoundToCents, RoundsHalfCentsToEven) {
  const struct {
    float value;
    float result;
  } cases[] = {
      {0.125f, 0.12f},
      {0.375f, 0.38f},
      {-0.125f, -0.12f},
      {0.004f, 0.0f},
      {1234.567f, 1234.57f},
      {12.5f, 12.5f},
      {0.1f, 0.1f},
      {9999.99f, 9999.99f},
      {-45.678f, -45.68f},
      {1e30f, 1e30f},
      {16777216.0f, 16777216.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToCents(c.value), c.result) << c.value;
}

TEST(RoundToCents, ResultBeyondASingleIsAnOverflow) {
  for (double value : {1e39, -1e39, kInf, kNaN}) {
    EXPECT_EQ(ErrorNumber([&] { RoundToCents(value); }), err::kOverflow) << value;
  }
}

// Precision may be lost silently, and 1e-50 becomes 0, but a value beyond the single range raises.
TEST(ToSingle, StoresADoubleOrOverflows) {
  EXPECT_EQ(ToSingle(0.1), 0.1f);
  EXPECT_EQ(ToSingle(-3e38), -3e38f);
  EXPECT_EQ(ToSingle(1e-50), 0.0f);
  for (double value : {1e39, -1e39, kInf, kNaN}) {
    EXPECT_EQ(ErrorNumber([&] { ToSingle(value); }), err::kOverflow) << value;
  }
}

// "3.5x" is read as 3.5 and rounds to 4; "1E999" is read as infinity and fails in the rounding
// step.
TEST(IntegerValue, RoundsTheNumericValue) {
  EXPECT_EQ(IntegerValue("12"), 12);
  EXPECT_EQ(IntegerValue(" 40"), 40);
  EXPECT_EQ(IntegerValue("2.5"), 2);
  EXPECT_EQ(IntegerValue("3.5x"), 4);
  EXPECT_EQ(IntegerValue("abc"), 0);
  EXPECT_EQ(IntegerValue(""), 0);
  EXPECT_EQ(ErrorNumber([] { IntegerValue("40000"); }), err::kOverflow);
  EXPECT_EQ(ErrorNumber([] { IntegerValue("1E999"); }), err::kOverflow);
}

}  // namespace
}  // namespace pk
