// The 78-column list line of the listings, its column header and end-of-file line, written
// out by hand from the column layout ("|" stands for the single bar, character 179).
#include "budget/lists/list_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

// Takes the text by value and swaps one byte for one byte, so the length stays as written. The
// expected lines can therefore be typed with plain bars and still line up.
std::string Bars(std::string text) {
  for (char& c : text)
    if (c == '|') c = static_cast<char>(179);
  return text;
}

TEST(ListLine, HeaderAndEndOfFileLinesFillTheWindowsInside) {
  // clang-format off
  EXPECT_EQ(ListHeaderLine(kPayeeHeading),
            Bars("  No. | Date   |          Payee           |       Item        |Acct|  Amount  "));
  // Both headings must fill the same 26 columns between the bars, or the columns after them would
  // shift.
  EXPECT_EQ(ListHeaderLine(kFromHeading),
            Bars("  No. | Date   |           From           |       Item        |Acct|  Amount  "));
  EXPECT_EQ(EndOfFileLine(),
            Bars("      |        |               -=End of File=-                |    |          "));
  // clang-format on
  EXPECT_EQ(ListHeaderLine(kPayeeHeading).size(), 78u);
  // Counts bytes, which equals columns because the bar is a single byte: 6+8+26+19+4+10 for the
  // cells and 5 bars make 78.
  EXPECT_EQ(EndOfFileLine().size(), 78u);
}

TEST(ListLine, EntryLineShowsTheStoredTextsAndTheAmountInDollars) {
  struct Case {
    const char* what;
    // The texts are id, date, payee, item, account and amount. Payee and item are given unpadded
    // here, so ListLine has to fill their cells.
    PageRow row;
    std::string expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"one-digit account stored with a blank after it",
       {"1001", "06/10 ", "FOOD MART", "BREAD", "5 ", "12.5    "},
       " 1001 | 06/10  | FOOD MART                | BREAD             |  5 |   $12.50 "},
      {"two-digit account as stored",
       {"....", "06/11 ", "CITY APARTMENTS", "JUNE RENT", "12", "800     "},
       " .... | 06/11  | CITY APARTMENTS          | JUNE RENT         | 12 |  $800.00 "},
      {"Expendable account and the largest amount",
       {"77  ", "06/12 ", "X", "Y", "40", "9999.99 "},
       " 77   | 06/12  | X                        | Y                 | 40 | $9999.99 "},
      {"surplus notation: the account '+' and a plain-text amount",
       {"****", "06/15 ", "Added to \"Expendable\"", "From \"Salary\"", "+ ", " 50     "},
       " **** | 06/15  | Added to \"Expendable\"    | From \"Salary\"     |  + |   $50.00 "},
      {"account stored with a leading zero shows its first character",
       {"1002", "06/13 ", "P", "I", "05", "1       "},
       " 1002 | 06/13  | P                        | I                 |  0 |    $1.00 "},
      {"blank account, amount that is no number",
       {"-+-+", "06/01 ", "<<<Begin June>>>", "-----------------", "  ", "        "},
       " -+-+ | 06/01  | <<<Begin June>>>         | ----------------- |    |    $0.00 "},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An amount that is no number still prints as $0.00, and 9999.99 just fills its cell. A
    // one-character account moves to the right: "5 " shows as " 5", while "05" shows only its 0.
    EXPECT_EQ(ListLine(c.row), Bars(c.expected));
  }
}

TEST(ListLine, PageRowKeepsTheRecordsTextsInItsOwnOrder) {
  // The record holds the amount before the account and the row the other way round, so a plain
  // copy in order would swap them. The short texts come back padded to their stored width, "5" to
  // 2 characters and "12.5" to 8, and the leading "00" has no place in the row.
  const TransactionRecord record{"00", "1001", "06/10 ", "FOOD MART", "BREAD", "12.5", "5"};
  const PageRow row = PageRowOf(record);
  EXPECT_EQ(row.id, "1001");
  EXPECT_EQ(row.date, "06/10 ");
  EXPECT_EQ(row.payee, "FOOD MART                ");
  EXPECT_EQ(row.item, "BREAD             ");
  EXPECT_EQ(row.account, "5 ");
  EXPECT_EQ(row.amount, "12.5    ");
}

}  // namespace
}  // namespace pk
