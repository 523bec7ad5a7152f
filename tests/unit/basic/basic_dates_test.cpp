#include <gtest/gtest.h>

#include <string>

#include "basic/dates.h"

namespace pk {
namespace {

TEST(NormalizeDate, ValidMonthAndDayBecomeMmDd) {
  const struct {
    const char* text;
    const char* date;
  } cases[] = {
      {"12/25", "12/25"},
      {"2/29", "02/29"},
      {"2/31", "02/31"},  // not checked against the
                          // month's length
      {"1/5", "01/05"},
      {"10.25", "10/25"},  // the point is the separator: month 10, day 25
      {"5.3", "05/03"},
      {"3-7", "03/07"},
      {"1 5", "01/05"},  // any non-digit separates
      {"9x9", "09/09"},
      {" 1/5 ", "01/05"},  // leading blanks removed
      {"  1/5", "01/05"},
      {"01/05", "01/05"},
      {"001/5", "01/05"},
      {"1/ 5", "01/05"},
      {"1/+7", "01/07"},  // the day may carry a sign or an exponent
      {"3/1E1", "03/10"},
      {"1/2E1", "01/20"},
      {"1/3.0", "01/03"},
      {"12/31", "12/31"},
      {"12.31", "12/31"},
      {"1/1E-1", "01/01"},  // only the first five characters count: the day
                            // is "1E-"
      {"11/30xyz", "11/30"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeDate(c.text), c.date) << '"' << c.text << '"';
}

TEST(NormalizeDate, AnythingElseBecomesFiveBlanks) {
  const char* const cases[] = {
      "13/01", "00/10",   "12/32", "12345", "1225", "12",   "",     "     ", "/5",
      "-1/5",  ".5/3",    "1/0",   "1/",    "1/x",  "3/-5", "1/.5", "0/0",   "123456/1",
      "1/2.5",  // a day that is not whole would give no MM/DD text
      "1/9E9", "1/1E999",
  };
  for (const char* text : cases) {
    EXPECT_EQ(NormalizeDate(text), "     ") << '"' << text << '"';
  }
}

TEST(DateKey, MonthTimesHundredPlusDay) {
  EXPECT_EQ(DateKey("03/15"), 315);
  EXPECT_EQ(DateKey("12/32 "), 1232);
  EXPECT_EQ(DateKey("01/05"), 105);
  EXPECT_EQ(DateKey("12/3"), 1203);
  EXPECT_EQ(DateKey("01"), 100);
  EXPECT_EQ(DateKey(""), 0);
  EXPECT_EQ(DateKey("  /  "), 0);
}

TEST(MonthName, NamesTheTwelveMonths) {
  const char* const names[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(MonthName(month), names[month - 1]);
}

TEST(MonthName, OtherNumbersLeaveTheTextAsItWas) {
  EXPECT_EQ(MonthName(0, "March"), "March");
  EXPECT_EQ(MonthName(13, "May"), "May");
  EXPECT_EQ(MonthName(-1), "");
  EXPECT_EQ(MonthName(7, "May"), "July");
}

}  // namespace
}  // namespace pk
