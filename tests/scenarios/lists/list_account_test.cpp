// The debits-to-account listing with its total, the search prompt and the text search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/lists/account_listing.h"
#include "budget/lists/list_line.h"
#include "budget/lists/list_window.h"
#include "scenarios/lists/list_scene.h"

namespace pk::test {
namespace {

// The selector slot takes the account number itself; the browser and the text search pass
// kBrowseSelector and kSearchSelector in the same place. The ten blanks fill the search text,
// which an account listing has no use for. Keys must be queued on the scene before this call,
// because the listing reads them while Call is running.
void ListAccount(ListScene& l, int account) {
  l.Call([&] {
    int selector = account;
    ListWindow(l.program, selector, std::string(10, ' '));
  });
}

void Search(ListScene& l, const std::string& text) {
  l.Call([&] {
    int selector = kSearchSelector;
    ListWindow(l.program, selector, text);
  });
}

// The total line: the end-of-file line with "Total:" and the amount in place of the last
// two columns.
std::string TotalLine(const std::string& amount) {
  // The result must be 78 characters to compare with columns 2-79: 62 kept from the end-of-file
  // line, 6 for "Total:", 9 for the amount and 1 blank. Callers therefore pad the amount to 9
  // places on the left, as in "   $25.01".
  return EndOfFileLine().substr(0, 62) + "Total:" + amount + " ";
}

// Account 3 gets two checks; a transfer out of 3 into 1 is listed, the transfer into 3 from
// 1, the previous-month balance of 3 and the debits of other accounts are not.
std::vector<Entry> Household() {
  // The last field is the account that is charged. For a transfer the first field is the receiving
  // account, so "01" with a last field of "3" is money leaving 3 for 1. Account 3 gets 12.34, 7
  // and 5.67; the amount 40 on the balance line must not be taken for account 40.
  return {
      {{" 3", "++++", "06/01 ", "<Previous Month Balance> ", "Rent Account", "40", ""}},
      {Check("101", "06/02", "LANDLORD", "JUNE RENT", "12.34", "3")},
      {Check("102", "06/03", "GROCER", "FOOD", "20", "1")},
      {{"01", "****", "06/04 ", "Transfer to \"Groceries\"", "From \"Rent\"", "7", "3"}},
      {{"03", "****", "06/05 ", "Transfer to \"Rent\"", "From \"Groceries\"", "9", "1"}},
      {Check("103", "06/06", "PLUMBER", "SINK", "5.67", "3")},
      {Check("104", "06/07", "CAFE", "LUNCH", "4", "40")},
  };
}

TEST(DebitsToAccount, ListsTheAccountsDebitsWithTheirTotal) {
  ListScene l;
  l.SetDebits(Household());
  l.Press(kEscKey);
  ListAccount(l, 3);
  const Screen& page = l.console.screens.at(0);
  ExpectGolden("lists/account_3.txt", ScreenText(page));
  // The listing closes up over skipped entries, so the three debits sit on rows 6-8 and the total
  // follows on row 9. A transfer shows its "****" mark in the ID column, not the account number.
  EXPECT_EQ(page.Text(6, 3, 6), "101 ");
  EXPECT_EQ(page.Text(7, 3, 6), "****");
  EXPECT_EQ(page.Text(8, 3, 6), "103 ");
  // 12.34 + 7 + 5.67, kept to the cent.
  EXPECT_EQ(page.Text(9, 2, 79), TotalLine("   $25.01"));
}

TEST(DebitsToAccount, TheTotalKeepsCents) {
  ListScene l;
  // Both amounts have cents, so rounding either one shows up: whole dollars would give 12 + 6 =
  // 18.00 in place of 18.01.
  l.SetDebits({{Check("1", "06/02", "A", "B", "12.34", "5")},
               {Check("2", "06/03", "C", "D", "5.67", "5")}});
  l.Press(kEscKey);
  ListAccount(l, 5);
  EXPECT_EQ(l.console.screens.at(0).Text(8, 2, 79), TotalLine("   $18.01"));
}

TEST(DebitsToAccount, AnAccountWithoutDebitsShowsOnlyTheTotalLine) {
  ListScene l;
  l.SetDebits(Household());
  l.Press(kEscKey);
  // No entry in Household() is charged to account 5, so the total takes row 6, the first list row.
  ListAccount(l, 5);
  const Screen& page = l.console.screens.at(0);
  EXPECT_EQ(page.Text(6, 2, 79), TotalLine("    $0.00"));
  EXPECT_NE(page.Text(2).find(" List of all Debits to \"Utilities\" Account "), std::string::npos);
}

TEST(DebitsToAccount, TheExpendableAccountIsCalledByItsName) {
  ListScene l;
  l.SetDebits(Household());
  l.Press(kEscKey);
  // Only check 104 has 40 as its charged account, which makes the total 4.00.
  ListAccount(l, 40);
  const Screen& page = l.console.screens.at(0);
  EXPECT_NE(page.Text(2).find("\"Expendable\" Account"), std::string::npos);
  EXPECT_EQ(page.Text(6, 3, 6), "104 ");
  EXPECT_EQ(page.Text(7, 2, 79), TotalLine("    $4.00"));
}

TEST(DebitsToAccount, PagesForwardAndPrintsTheTotalOnTheFrameAfterAFullLastPage) {
  ListScene l;
  // The list has 15 rows (6-20), so 30 checks fill two pages exactly and leave no free row for the
  // total. The amounts 1..30 add up to 30 * 31 / 2 = 465.
  l.SetChecks(30);  // all on account 1, amounts 1..30
  l.Press(Plain(' '));
  l.Press(kEnterKey);  // the last page: any key ends the listing
  ListAccount(l, 1);
  ASSERT_EQ(l.console.screens.size(), 2u);
  const Screen& first = l.console.screens[0];
  const Screen& second = l.console.screens[1];
  EXPECT_EQ(first.Text(6, 3, 6), "1   ");
  EXPECT_EQ(first.Text(20, 3, 6), "15  ");
  // Corner, 78 bars and corner make the full 80 columns. Row 21 may be overwritten only once the
  // last entry has been listed, so the first page must leave it alone. The casts are needed
  // because these codes are above 127.
  EXPECT_EQ(first.Text(21, 1), std::string(1, static_cast<char>(200)) +
                                   std::string(78, static_cast<char>(205)) +
                                   static_cast<char>(188));  // the frame still there
  EXPECT_EQ(second.Text(6, 3, 6), "16  ");
  EXPECT_EQ(second.Text(20, 3, 6), "30  ");
  // The 15th line was the last entry: the total goes on row 21, the window's bottom edge.
  EXPECT_EQ(second.Text(21, 2, 79), TotalLine("  $465.00"));
  // One key was used for each page; a listing that waited once more after the total would have
  // recorded a third screen.
  EXPECT_EQ(l.console.keys_left(), 0u);
}

TEST(DebitsToAccount, EscEndsTheListingBeforeTheLastPage) {
  ListScene l;
  l.SetChecks(30);
  l.Press(kEscKey);
  // Thirty checks need two pages, so Esc on the first one leaves entries unread. No total may
  // appear then, since it would cover only part of the account.
  ListAccount(l, 1);
  EXPECT_EQ(l.console.screens.size(), 1u);
  EXPECT_FALSE(ScreenShows(l.console.screens[0], "Total:"));
}

TEST(DebitsToAccount, MissingDebitsFileIsTold) {
  ListScene l;
  l.p.RemoveFile(kDebitsFile);
  // This key answers the notice.
  l.Press(kEnterKey);
  ListAccount(l, 1);
  EXPECT_TRUE(ScreenShows(l.console.screens.at(0), "DEBITS.DAT file does not exist!"));
}

// The text is tried in three forms: as given, all in lower case, and with its first character kept
// and the rest in lower case. "MC D" thus looks for "MC D", "mc d" and "Mc d", and "Mc Donald"
// contains none of them. Blanks that pad the text at the end do not count, or "SMITH" would not be
// found in "Dr. Smith & Sons".
TEST(TextSearch, MatchingRule) {
  struct Case {
    const char* payee;
    const char* item;
    const char* text;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"SMITH", "", "SMITH", true},
      {"smith", "", "SMITH", true},
      {"Smith", "", "SMITH", true},
      {"SMith", "", "SMITH", false},
      {"sMITH", "", "SMITH", false},
      {"Dr. Smith & Sons", "", "SMITH", true},
      {"", "gift for smith", "SMITH", true},
      {"", "", "SMITH", false},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", "", "PQRSTUVWXY", true},  // ends in the last character
      {"", "ABCDEFGHIJKLMNOPQR", "IJKLMNOPQR", true},
      {"MR SMITH", "", " SMITH", true},  // leading blanks are part of the text
      {"SMITH", "", " SMITH", false},
      {"Mc donald", "", "MC D", true},  // first character kept, the rest in lower case
      {"mc donald", "", "MC D", true},
      {"Mc Donald", "", "MC D", false},  // no other mixture
      {"MC donald", "", "MC D", false},
      {"PAYEE 12", "", "12", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.payee) + " / " + c.item + " / " + c.text);
    // The arguments are fitted to the widths of the entry fields, 25 and 18, and of the search
    // field, 10. The cases that end in the last character depend on this: P is the 16th letter, so
    // ten letters from there end at position 25.
    EXPECT_EQ(MatchesSearch(FitField(c.payee, 25), FitField(c.item, 18), FitField(c.text, 10)),
              c.matches);
  }
}

// Entry 1 matches "SMITH" by its payee, entry 2 by its item and entry 4 in mixed case, while
// "SMith" in entry 3 matches no form. Entry 4 is on another account, so a search that looked at
// accounts would lose it.
std::vector<Entry> Payees() {
  return {
      {Check("1", "06/01", "SMITH HARDWARE", "NAILS", "1", "1")},
      {Check("2", "06/02", "Grocer", "for smith", "2", "1")},
      {Check("3", "06/03", "SMith", "NOTHING", "3", "1")},
      {Check("4", "06/04", "Smith", "", "4", "5")},
  };
}

TEST(TextSearch, ListsTheMatchingEntries) {
  ListScene l;
  l.SetDebits(Payees());
  l.Press(kEscKey);
  Search(l, "SMITH     ");
  const Screen& page = l.console.screens.at(0);
  ExpectGolden("lists/search_smith.txt", ScreenText(page));
  EXPECT_EQ(page.Text(6, 3, 6), "1   ");
  EXPECT_EQ(page.Text(7, 3, 6), "2   ");
  EXPECT_EQ(page.Text(8, 3, 6), "4   ");
  // A search closes with the plain end-of-file line and no total. It stands right under the third
  // match because entry 3 took no row.
  EXPECT_EQ(page.Text(9, 2, 79), EndOfFileLine());
  EXPECT_NE(page.Text(2).find(" List of all Transactions Matching \"SMITH\" "), std::string::npos);
  EXPECT_NE(page.Text(23).find(" Press Any Key For Next Page      <ESC> to Exit "),
            std::string::npos);
}

TEST(TextSearch, ShowsSearchingWhileItScans) {
  ListScene l;
  l.SetDebits(Payees());
  // This Esc must still be unread at the end, which shows that the search took only the
  // typed-ahead key and never stopped to wait for one.
  l.Press(kEscKey);
  l.console.TypeAhead(Plain(' '));  // stops the search at the first entry that does not match
  // Entry 3 does have "NOTHING" as its item. An empty result therefore comes from the early stop
  // and not from a lack of matches.
  l.Call([&] { TextSearch(l.program, "NOTHING   "); });
  // Entry 1 did not match: the key stopped the search there and was dropped.
  EXPECT_TRUE(l.console.screens.empty());
  EXPECT_EQ(l.console.keys_left(), 1u);
  EXPECT_EQ(l.Bytes(7, 32, 46), "Searching......");
  EXPECT_NE(l.Bytes(23).find(" Press Any Key To Stop Search "), std::string::npos);
}

TEST(TextSearch, AKeyStopsTheScanOnlyBetweenEntriesThatDoNotMatch) {
  ListScene l;
  l.SetDebits(Payees());
  l.console.TypeAhead(Plain(' '));
  l.Call([&] { TextSearch(l.program, "SMITH     "); });
  // Entries 1 and 2 matched and were listed; entry 3 did not, and the waiting key stopped
  // the search there.
  EXPECT_EQ(l.Bytes(6, 3, 6), "1   ");
  EXPECT_EQ(l.Bytes(7, 3, 6), "2   ");
  // Entry 4 would match, so a blank row 8 shows that the scan really ended at entry 3 and wrote no
  // end-of-file line either.
  EXPECT_TRUE(IsBlank(l.Bytes(8, 2, 79)));
  EXPECT_FALSE(l.console.KeyWaiting());
}

TEST(TextSearch, ATextNobodyHasIsNotFound) {
  ListScene l;
  l.SetDebits(Payees());
  // One key closes the message, and the single recorded screen shows that no empty list page is
  // waited on before or after it.
  l.Press(kEnterKey);
  Search(l, "JONES     ");
  ASSERT_EQ(l.console.screens.size(), 1u);
  const Screen& page = l.console.screens[0];
  EXPECT_EQ(page.Text(7, 27, 53), "\"JONES\" could not be found.");
  EXPECT_FALSE(ScreenShows(page, "-=End of File=-"));
  EXPECT_EQ(l.console.keys_left(), 0u);
}

TEST(TextSearch, PagesForward) {
  ListScene l;
  l.SetChecks(20);  // every payee "PAYEE n"
  l.Press({Plain(' '), Plain(' ')});
  Search(l, "PAYEE     ");
  ASSERT_EQ(l.console.screens.size(), 2u);
  EXPECT_EQ(l.console.screens[0].Text(20, 3, 6), "15  ");
  EXPECT_EQ(l.console.screens[1].Text(6, 3, 6), "16  ");
  // The second page holds entries 16-20 on rows 6-10, so the end-of-file line falls on row 11. Row
  // 12 must be blank, or lines of the first page were left behind.
  EXPECT_EQ(l.console.screens[1].Text(11, 2, 79), EndOfFileLine());
  EXPECT_TRUE(IsBlank(l.console.screens[1].Text(12, 2, 79)));
  EXPECT_EQ(l.console.keys_left(), 0u);  // the last page ends with its key
}

TEST(TextSearch, ABlankTextReturnsAtOnce) {
  ListScene l;
  l.SetDebits(Payees());
  // No key is queued. A recorded screen would mean that the window had waited for one.
  Search(l, std::string(10, ' '));
  EXPECT_TRUE(l.console.screens.empty());
  EXPECT_FALSE(ScreenShows(l.p.screen(), "Searching"));
}

TEST(SearchPrompt, TypedLettersBecomeCapitalsAndEscCancels) {
  {
    ListScene l;
    l.Type("smith");
    l.Press(kEnterKey);
    // The odd starting values prove that the prompt sets both variables itself, on Enter and on
    // Esc alike.
    int selector = 9;
    std::string text = "old";
    ASSERT_EQ(l.Call([&] { SearchPrompt(l.program, selector, text); }), Outcome::kReturned);
    EXPECT_EQ(selector, kSearchSelector);
    // The result is padded to the ten places of the search field. Capitals matter because the
    // matching derives its lower-case forms from them; a text in small letters would never find an
    // all-capital payee.
    EXPECT_EQ(text, "SMITH     ");
    ExpectGolden("lists/search_prompt.txt", ScreenText(l.console.screens.at(0)));
  }
  {
    ListScene l;
    const Screen before = l.p.screen();
    l.Type("smith");
    l.Press(kEscKey);
    int selector = 9;
    std::string text = "old";
    ASSERT_EQ(l.Call([&] { SearchPrompt(l.program, selector, text); }), Outcome::kReturned);
    EXPECT_EQ(selector, kSearchSelector);
    // Cancelling is reported only through the blank text, as the selector is the same as after
    // Enter. ListWindow returns at once on such a text, so a caller can pass the result straight
    // on.
    EXPECT_EQ(text, std::string(10, ' '));
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(l.Bytes(row), before.Text(row)) << row;
  }
}

}  // namespace
}  // namespace pk::test
