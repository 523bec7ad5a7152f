// The credits listing and the credit edit screen: the line choice and its protections, the
// field checks, the undo and redo of a deposit on the Expendable balance, the "Credit
// Correction" notation and the removed-credit record.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "budget/lists/credits_listing.h"
#include "budget/lists/list_line.h"
#include "scenarios/lists/edit_scene.h"

namespace pk::test {
namespace {

using CreditScene = CreditEditScene;

TEST(CreditsListing, TitlesHeaderAndTheIncomeNumber) {
  CreditScene c;
  c.Press({kF5Key, kEscKey, kPgDnKey, kEscKey});
  ASSERT_EQ(c.List(), Outcome::kReturned);
  const auto& screens = c.console.screens;
  // One picture is kept for each key waited for: the listing at F5, the line choice at Esc, the
  // listing again at PgDn and at the last Esc.
  ASSERT_EQ(screens.size(), 4u);
  ExpectGolden("lists/credits_listing.txt", ScreenText(screens[0]));
  EXPECT_NE(screens[0].Text(2).find(" List Incomes "), std::string::npos);
  EXPECT_EQ(screens[0].Text(5, 2, 79), ListHeaderLine(kFromHeading));
  EXPECT_EQ(screens[0].Text(7, 65, 68), "  1 ");  // stored "1 " shows as " 1"
  // After the edit screen the title reads otherwise, and moving does not redraw it.
  EXPECT_NE(screens[2].Text(2).find(" List Deposits and Credits "), std::string::npos);
  EXPECT_NE(screens[3].Text(2).find(" List Deposits and Credits "), std::string::npos);
  // Leaving: the screen comes back and the default title is shown.
  EXPECT_NE(c.Bytes(2).find(" Pursekeep v3.0 "), std::string::npos);
  EXPECT_FALSE(ScreenShows(c.p.screen(), "-=End of File=-"));
}

TEST(CreditsListing, WithoutDepositsOnlyTheEndOfFileLineAndF5DoesNothing) {
  ListScene c;
  // The plain character '?' has the code 63, which is also the extended code of F5, and the
  // listing goes by the code. So this is F5 on an empty list.
  c.Press({Plain('?'), kEscKey});
  ASSERT_EQ(c.Call([&] { CreditsListing(c.program); }), Outcome::kReturned);
  const Screen& page = c.console.screens.at(0);
  EXPECT_EQ(page.Text(6, 2, 79), EndOfFileLine());
  EXPECT_EQ(c.console.screens.size(), 2u);
  EXPECT_FALSE(c.ShowedAtSomeKey("Choose Credit Entry"));
}

TEST(CreditsListing, KeyCodesActAsInTheBrowser) {
  ListScene c;
  std::vector<Entry> many;
  for (int i = 1; i <= 30; ++i) {
    char date[6];
    // Records 1 to 20 get 05/01 to 05/20 and 21 to 30 get 06/01 to 06/10, so date order equals
    // record order and the number in the "from" text tells the line. Six bytes hold "mm/dd" and
    // its terminator.
    std::snprintf(date, sizeof date, "%02d/%02d", i <= 20 ? 5 : 6, (i - 1) % 20 + 1);
    many.push_back({Deposit(date, "FROM " + std::to_string(i), "ITEM", "1", "2")});
  }
  c.SetCredits(many);
  c.Press({Plain('G'), Plain('Q'), Plain('I'), Plain('6'), Extended(key::kF7), Plain('5'),
           Plain('O'), kEscKey});
  ASSERT_EQ(c.Call([&] { CreditsListing(c.program); }), Outcome::kReturned);
  const int expected_top[] = {16, 1, 16, 1, 16, 16, 1, 16};  // the "from" number on row 6
  const auto& screens = c.console.screens;
  ASSERT_EQ(screens.size(), 8u);
  for (size_t i = 0; i < screens.size(); ++i)
    EXPECT_EQ(TrimRight(screens[i].Text(6, 19, 43)), "FROM " + std::to_string(expected_top[i]))
        << i;
}

TEST(CreditsListing, MissingCreditsFileIsTold) {
  ListScene c;
  c.p.RemoveFile(kCreditsFile);
  c.Press(kEnterKey);
  ASSERT_EQ(c.Call([&] { CreditsListing(c.program); }), Outcome::kReturned);
  EXPECT_TRUE(c.ShowedAtSomeKey("CREDITS.DAT file does not exist!"));
}

TEST(CreditEdit, ARaisedDepositRaisesTheExpendableBalanceAndIsNoted) {
  CreditScene c;
  c.Pick(kSalary);
  c.Press(kEnterKey);
  c.Retype(4, "1100");
  c.Press({kF10Key, kEscKey});
  ASSERT_EQ(c.List(), Outcome::kReturned);
  EXPECT_FLOAT_EQ(c.state().ExpendableBalance, 120);
  EXPECT_NE(c.p.ReadFile(kBalancesFile).find("\r\n120\r\n6\r\n"), std::string::npos);
  EXPECT_EQ(c.CreditRecord(kSalary),
            "99++++06/05 EMPLOYER                 JUNE PAY          1100    1 ");
  // The surplus correction, dated StartDate.
  EXPECT_EQ(c.LastDebitRecord(),
            "99****06/15 Credit of 06/05          Credit Correction  100    + ");
  EXPECT_EQ(c.Debits().size(), 2u);
  const State& s = c.state();
  ASSERT_EQ(s.DebitIndex.count, 2);
  EXPECT_EQ(s.DebitIndex[2], (IndexEntry{615, 4099, 2}));
  EXPECT_EQ(c.p.ReadFile(kDebitIndexFile), "2\r\n610\r\n3\r\n1\r\n615\r\n4099\r\n2\r\n");
  EXPECT_EQ(*c.CreditEntryOf(kSalary), (IndexEntry{605, 1, kSalary}));
  EXPECT_FLOAT_EQ(s.Account(3).balance, 500);  // accounts 1 to 39 are never touched
}

TEST(CreditEdit, RemovingAnUnscheduledDepositLowersTheExpendableBalance) {
  CreditScene c;
  c.Pick(kGift);
  c.Press({kDelKey, Plain('y'), Plain('y'), kEscKey});
  ASSERT_EQ(c.List(), Outcome::kReturned);
  EXPECT_FLOAT_EQ(c.state().ExpendableBalance, -180);
  EXPECT_EQ(c.CreditRecord(kGift),
            "99XXXX12/32                          06/08             D E L E   ");
  EXPECT_EQ(c.LastDebitRecord(),
            "00****06/15 Credit of 06/08          Credit Correction  200    40");
  EXPECT_EQ(c.state().DebitIndex[2], (IndexEntry{615, 40, 2}));
  EXPECT_EQ(c.state().CreditIndex.count, 4);
  EXPECT_EQ(c.CreditEntryOf(kGift), nullptr);
  const std::string idx = c.p.ReadFile(kCreditIndexFile);
  EXPECT_EQ(idx.substr(0, 3), "4\r\n");
  EXPECT_EQ(idx.find("1232"), std::string::npos);
}

TEST(CreditEdit, TheExpendableBalanceMovesByTheNetChange) {
  struct Case {
    const char* what;
    int record;
    std::vector<std::pair<int, std::string>> fields;  // field and text; empty: removal
    float expendable;
    const char* notation;  // the account of the notation, or nullptr for none
  };
  const std::vector<Case> cases = {
      {"scheduled deposit lowered", kSalary, {{4, "950"}}, -30, "40"},
      {"to another scheduled income: the difference of the budgets",
       kSalary,
       {{5, "3"}},
       620,
       "+ "},
      {"a scheduled deposit to the unscheduled income", kPension, {{5, "2"}}, 420, "+ "},
      {"the unscheduled deposit to a scheduled income", kGift, {{5, "3"}}, -380, "40"},
      {"only the texts", kSalary, {{2, "BOSS"}, {3, "PAY"}}, 20, nullptr},
      {"only the date, to an earlier month", kSalary, {{1, "5/30"}}, 20, nullptr},
      {"removing a scheduled deposit of its budget", kPension, {}, 20, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CreditScene c;
    const std::string debits = c.p.ReadFile(kDebitsFile);
    c.Pick(k.record);
    if (k.fields.empty()) {
      c.Press({kDelKey, Plain('y'), Plain('y')});
    } else {
      c.Press(kEnterKey);
      int at = 1;
      for (const auto& [field, text] : k.fields) {
        for (; at < field; ++at) c.Press(kEnterKey);
        c.Press(kCtrlEndKey);
        c.Type(text);
      }
      c.Press(kF10Key);
    }
    c.Press(kEscKey);
    ASSERT_EQ(c.List(), Outcome::kReturned);
    EXPECT_FLOAT_EQ(c.state().ExpendableBalance, k.expendable);
    if (k.notation) {
      EXPECT_EQ(c.LastDebitRecord().substr(63), k.notation);
      EXPECT_EQ(c.state().DebitIndex.count, 2);
    } else {
      EXPECT_EQ(c.p.ReadFile(kDebitsFile), debits);
      EXPECT_EQ(c.state().DebitIndex.count, 1);
    }
  }
}

// The change is the difference of two single-precision balances, which is seldom a whole
// number of cents: unrounded, a one-cent change was written as " 1.00002" (the cut exponent
// form of 1.000023E-02), a notation of a dollar.
TEST(CreditEdit, TheCorrectionNotationIsInWholeCents) {
  struct Case {
    float expendable_before;
    const char* amount;  // the Salary deposit of 1000 retyped
    const char* notation_amount;
    const char* notation_account;
    float expendable_after;
  };
  const std::vector<Case> cases = {
      {20, "1000.01", " .01", "+ ", 20.01f},
      {20, "999.99", " .01", "40", 19.99f},
      {1234.56f, "1010.1", " 10.1", "+ ", 1244.66f},
      {5234.56f, "1033.33", " 33.33", "+ ", 5267.89f},
      {5234.56f, "876.55", " 123.45", "40", 5111.11f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.amount);
    CreditScene c;
    c.state().ExpendableBalance = k.expendable_before;
    c.Pick(kSalary);
    c.Press(kEnterKey);
    c.Retype(4, k.amount);
    c.Press({kF10Key, kEscKey});
    ASSERT_EQ(c.List(), Outcome::kReturned);
    EXPECT_FLOAT_EQ(c.state().ExpendableBalance, k.expendable_after);
    const std::string notation = c.LastDebitRecord();
    // The amount field starts at byte 55 = 2 + 4 + 6 + 25 + 18 and is 8 wide; the account takes
    // the last two bytes, from 63.
    EXPECT_EQ(notation.substr(55, 8), FitField(k.notation_amount, 8));
    EXPECT_EQ(notation.substr(63), k.notation_account);
  }
}

TEST(CreditEdit, ADepositMovedToAnEarlierMonthGetsItsNewDateKey) {
  CreditScene c;
  c.Pick(kPension);
  c.Press(kEnterKey);
  c.Retype(1, "5/2");
  c.Press({kF10Key, kEscKey});
  ASSERT_EQ(c.List(), Outcome::kReturned);
  EXPECT_EQ(*c.CreditEntryOf(kPension), (IndexEntry{502, 3, kPension}));
  EXPECT_EQ(c.state().CreditIndex[1].record, kPension);  // sorted first
  EXPECT_EQ(c.state().WorkingDate, "06/15");
}

TEST(CreditEdit, TheFormAndTheWarning) {
  {
    CreditScene c;
    c.Pick(kSalary);
    c.Press(kEnterKey);
    // The keys run out while the form waits, so the last picture is the form and the outcome is of
    // no interest.
    c.List();
    const Screen& form = c.console.screens.back();
    ExpectGolden("lists/credit_edit_form.txt", ScreenText(form));
    EXPECT_EQ(form.Text(14, 44, 51), "$1000.00");
    EXPECT_EQ(form.Text(16, 44, 44), "1");
  }
  {
    CreditScene c;
    c.Pick(kSalary);  // row 7: the box below it
    c.Press(kDelKey);
    c.List();
    const Screen& warning = c.console.screens.back();
    EXPECT_EQ(warning.Text(14, 21, 59), "You have elected to remove this Credit.");
    EXPECT_EQ(warning.Text(15, 21, 56), "It will be deleted and, if required,");
    EXPECT_EQ(warning.Text(16, 21, 59), "the Expendable Acct. will be corrected.");
    EXPECT_EQ(warning.Text(18, 26, 55), "Do you wish to continue (y/N)?");
  }
}

TEST(CreditEdit, TheListingWorksOnAfterTheFileWasReopenedForASurplus) {
  CreditScene c;
  c.Pick(kSalary);
  c.Press(kEnterKey);
  c.Retype(4, "1100");
  c.Press(kF10Key);
  // Queued before the first edit has run; the rows still hold because that edit changes an amount
  // and no date.
  c.Pick(kPension);
  c.Press(kEnterKey);
  c.Retype(3, "MAY PENSION");
  c.Press({kF10Key, kEscKey});
  ASSERT_EQ(c.List(), Outcome::kReturned);
  EXPECT_EQ(c.Credits().at(kPension - 1).item, FitField("MAY PENSION", 18));
  EXPECT_EQ(c.Credits().at(kSalary - 1).amount, "1100    ");
  EXPECT_FLOAT_EQ(c.state().ExpendableBalance, 120);
}

TEST(CreditEdit, ANotationThatWouldNotFitChangesNothing) {
  CreditScene c;
  State& s = c.state();
  for (int e = 2; e <= kDebitCapacity; ++e) s.DebitIndex[e] = {610, 3, 1};
  s.DebitIndex.count = kDebitCapacity;
  const std::string before = c.Disk();
  c.Pick(kSalary);
  c.Press(kEnterKey);
  c.Retype(4, "1100");
  c.Press({kF10Key, kEnterKey, kEscKey});
  ASSERT_EQ(c.List(), Outcome::kReturned);
  EXPECT_TRUE(c.ShowedAtSomeKey("The month index is full!"));
  EXPECT_EQ(c.Disk(), before);
  EXPECT_FLOAT_EQ(s.ExpendableBalance, 20);
  EXPECT_EQ(s.DebitIndex.count, kDebitCapacity);
}

TEST(CreditEdit, AShortfallNotationCreatesAMissingDebitsFile) {
  CreditScene c;
  // The file goes but the index in memory keeps its entry. So the notation becomes index entry 2
  // but record 1 of the new file.
  c.p.RemoveFile(kDebitsFile);
  c.Pick(kGift);
  c.Press({kDelKey, Plain('y'), Plain('y'), kEscKey});
  ASSERT_EQ(c.List(), Outcome::kReturned);
  EXPECT_EQ(c.p.ReadFile(kDebitsFile),
            "00****06/15 Credit of 06/08          Credit Correction  200    40");
  EXPECT_EQ(c.state().DebitIndex[2], (IndexEntry{615, 40, 1}));
}

}  // namespace
}  // namespace pk::test
