// The account balances screen: its menu, typed balances, paging, and the save and cancel of
// everything held in memory during one visit.
#include <gtest/gtest.h>

#include "basic/amount_format.h"
#include "platform/color_slots.h"
#include "scenarios/balances/balances_household.h"

namespace pk::test {
namespace {

// The pop-up of the five-account household: lines on rows 9..13, the Expendable line on 15.
constexpr int kFirstLineRow = 9, kExpendableRow = 15;

struct MemorySnapshot {
  std::array<float, kAccountSlots + 1> balance;
  float expendable;
  int16_t current_month;
  int16_t debit_count;
  bool operator==(const MemorySnapshot&) const = default;
};

MemorySnapshot Memory(const State& s) {
  return {BalancesOf(s), s.ExpendableBalance, s.CurrentMonth, s.DebitIndex.count};
}

struct CancelCase {
  const char* name;
  Key leave;
};

class CancelTest : public ::testing::TestWithParam<CancelCase> {};

// A month begun, a transfer and typed balances, then Cancel (or Esc): memory, every file and
// the screen outside the footer line are as before the screen opened.
TEST_P(CancelTest, PutsBackEveryBalanceAndLeavesEveryFileAlone) {
  ScenarioProgram p({.date = "04-10-2026"});
  SetUpHousehold(p, 3);
  const auto files_before = FolderBytes(p);
  const MemorySnapshot memory_before = Memory(p.state());
  const Screen screen_before = p.screen();

  p.Type("by");                             // begin April
  TypeTransfer(p, "3/20", "25", "3", "1");  // dated in March, the begun month
  p.Type("e");
  p.Press({kBlankToEnd});
  p.Type("-5");
  p.Press({kDownKey, kBlankToEnd});
  p.Type("7");
  p.Press({kEnterKey, GetParam().leave});
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);

  EXPECT_EQ(FolderBytes(p), files_before);
  EXPECT_TRUE(Memory(p.state()) == memory_before);
  EXPECT_EQ(p.state().WorkingDate, "03/20");  // an accepted transfer date stays
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (row == 23) continue;  // the footer is the main menu's to redraw
    EXPECT_EQ(p.screen().Text(row), screen_before.Text(row)) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Balances, CancelTest,
                         ::testing::Values(CancelCase{"CancelItem", Plain('c')},
                                           CancelCase{"Esc", kEscKey}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Balances, SaveWithNothingChangedStillRewritesTheBalancesFile) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 3);
  const std::string balances = p.ReadFile("$account.bal");
  ASSERT_TRUE(p.files().Delete("$account.bal"));
  p.Type("s");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(p.ReadFile("$account.bal"), balances);
  EXPECT_EQ(p.ReadFile("debits.dat"), "");
  EXPECT_EQ(p.state().CurrentMonth, 3);
}

TEST(Balances, UpFromTheFirstItemWrapsToSaveChanges) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 3);
  ASSERT_TRUE(p.files().Delete("$account.bal"));
  p.Press({kUpKey, kEnterKey});
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_TRUE(p.HasFile("$account.bal"));
}

TEST(Balances, ASecondTransferInOneVisitDoesNothing) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 3);
  TypeTransfer(p, "", "25", "3", "1");
  p.Type("ts");  // the form does not open again, so "s" saves
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(DebitRecords(p).size(), 1u);
  EXPECT_EQ(p.state().Account(3).balance, 55.0f);
  EXPECT_EQ(p.state().Account(1).balance, 35.0f);
}

TEST(Balances, ASecondBeginInOneVisitDoesNothing) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 2);
  p.Type("bybs");  // the second "b" asks nothing, so "s" saves
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(p.state().Account(1).balance, 110.0f);  // one month's budget, not two
  EXPECT_EQ(p.state().CurrentMonth, 3);
  const auto records = DebitRecords(p);
  ASSERT_EQ(records.size(), 5u);                    // the marker and four non-zero balances
  EXPECT_EQ(records[1].substr(55, 8), " 10     ");  // carried before the budget was added
}

TEST(Balances, MenuShowsItsItemsWithTheFirstHighlighted) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 3);
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  const State& s = p.state();
  const char* items[] = {"Transfer Monies", "Edit Account Balances", "Begin New Month",
                         "Cancel Changes & Exit", "Save Changes & Exit"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(p.Bytes(10 + i, 46, 70), "  " + FitField(items[i], 21) + "  ");
  EXPECT_EQ(p.Attr(10, 46), s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kHighlightBack]);
  EXPECT_EQ(p.Attr(11, 46), s.ColorA[color_a::kDesktop] + 16 * s.ColorB[color_b::kNormal]);
  EXPECT_EQ(p.Attr(9, 44), s.BoxAttr[box_attr::kSubMenu]);
  EXPECT_EQ(p.screen().cursor_row(), 1);
  EXPECT_EQ(p.screen().cursor_col(), 1);
  ExpectGolden("balances/menu_screen.txt", p.RenderText());
}

TEST(Balances, MonochromeMenuHasAShadow) {
  ScenarioProgram p({.date = "03-10-2026", .colour = false});
  SetUpHousehold(p, 3);
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.state().DisplayMode, 0);
  const int shadow = p.state().ColorA[color_a::kDesktop] * 17;
  for (int row = 10; row <= 16; ++row) {
    EXPECT_EQ(p.Attr(row, 42), shadow);
    EXPECT_EQ(p.Attr(row, 43), shadow);
  }
  EXPECT_EQ(p.Bytes(16, 44, 70), std::string(27, ' '));
  EXPECT_EQ(p.Attr(16, 70), shadow);
  EXPECT_NE(p.Attr(16, 71), shadow);
}

struct TypedBalance {
  const char* name;
  int downs;         // lines moved down from account 1 before typing
  const char* text;  // typed over a blanked field
  int slot;          // 40: the Expendable balance
  float stored;
  int row;
};

class TypedBalanceTest : public ::testing::TestWithParam<TypedBalance> {};

TEST_P(TypedBalanceTest, IsStoredAndShown) {
  const TypedBalance& c = GetParam();
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 3);
  p.Type("e");
  for (int i = 0; i < c.downs; ++i) p.Press(kDownKey);
  p.Press(kBlankToEnd);
  p.Type(c.text);
  p.Press(kEnterKey);
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);  // back in the menu
  const State& s = p.state();
  EXPECT_EQ(c.slot == 40 ? s.ExpendableBalance : s.Account(c.slot).balance, c.stored);
  EXPECT_EQ(p.Bytes(c.row, 23, 31), FormatAmount("$$####.##", c.stored));
  EXPECT_EQ(p.Attr(c.row, 23),
            s.ColorB[color_b::kListLine] + 16 * s.ColorA[color_a::kHighlightBack]);
}

INSTANTIATE_TEST_SUITE_P(
    Balances, TypedBalanceTest,
    ::testing::Values(TypedBalance{"Negative", 0, "-25", 1, -25, kFirstLineRow},
                      TypedBalance{"NotRoundedToCents", 2, "1.005", 3, 1.005f, kFirstLineRow + 2},
                      TypedBalance{"SubAccountAlwaysZero", 3, "50", 4, 0, kFirstLineRow + 3},
                      TypedBalance{"ExpendableLine", 5, "12.5", 40, 12.5f, kExpendableRow},
                      TypedBalance{"TopLimit", 0, "9999.99", 1, 9999.99f, kFirstLineRow}),
    [](const auto& info) { return std::string(info.param.name); });

class RefusedBalanceTest : public ::testing::TestWithParam<const char*> {};

// A refused text gives the notice; the field is blanked and edited again.
TEST_P(RefusedBalanceTest, IsEditedAgainFromBlank) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 3);
  p.Type("e");
  p.Press(kBlankToEnd);
  p.Type(GetParam());
  p.Press({kEnterKey, kEnterKey});  // the second key closes the notice
  p.Type("7");
  p.Press(kEnterKey);
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.state().Account(1).balance, 7.0f);
}

INSTANTIATE_TEST_SUITE_P(Balances, RefusedBalanceTest, ::testing::Values("10000", "5%"));

TEST(Balances, EditingWalksEveryLineAndStopsBelowTheExpendableLine) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 3);
  p.Type("e");
  for (int i = 0; i < 7; ++i) p.Press(kDownKey);  // past the Expendable line: stays there
  p.Press(kBlankToEnd);
  p.Type("1");
  p.Press({kUpKey, kBlankToEnd});  // from the Expendable line to the last account
  p.Type("2");
  p.Press(kEscKey);
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.state().ExpendableBalance, 1.0f);
  EXPECT_EQ(p.state().Account(5).balance, 2.0f);
  EXPECT_EQ(p.state().Account(3).balance, 80.0f);  // walked over unchanged
}

// The 7-character field cannot hold "-1234.56" or a balance above 9999.99: walking over such a
// line without typing keeps the balance instead of cutting it or refusing it.
TEST(Balances, WalkingOverABalanceTheFieldCannotHoldKeepsIt) {
  ScenarioProgram p({.date = "03-10-2026"});
  std::vector<HouseholdAccount> accounts = kHousehold;
  accounts[0].balance = -1234.56f;
  accounts[2].balance = 12000.5f;
  SetUpHousehold(p, 3, accounts);
  p.Type("e");
  p.Press({kDownKey, kDownKey, kDownKey, kEnterKey});  // over Rent, Groceries and Car
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_FALSE(p.Shows("Invalid Data Entry!"));
  EXPECT_EQ(p.state().Account(1).balance, -1234.56f);
  EXPECT_EQ(p.state().Account(3).balance, 12000.5f);
  EXPECT_EQ(p.Bytes(kFirstLineRow, 23, 31), FormatAmount("$$####.##", -1234.56f));
}

TEST(Balances, EditingFooterAndFieldPlace) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 3);
  p.Type("e");
  p.Press(kDownKey);
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_NE(
      p.Bytes(23).find(std::string(" ") + char(24) + char(25) + " to Select   <ENTER> = Menu "),
      std::string::npos);
  EXPECT_EQ(p.screen().cursor_row(), kFirstLineRow + 1);
  EXPECT_EQ(p.screen().cursor_col(), 25);
  EXPECT_EQ(p.Bytes(kFirstLineRow + 1, 25, 31), "0      ");
  EXPECT_EQ(p.Attr(kFirstLineRow + 1, 25), p.state().BoxAttr[box_attr::kField]);
}

class TwentyFiveAccounts : public ::testing::Test {
 protected:
  void SetUp() override { SetUpHousehold(p, 3, NumberedAccounts(25)); }
  ScenarioProgram p{{.date = "03-10-2026"}};
};

TEST_F(TwentyFiveAccounts, MovingDownFromAccount20ShowsTheSecondPageOnAccount21) {
  p.Type("e");
  for (int i = 0; i < 20; ++i) p.Press(kDownKey);
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.state().AccountPage, 6);
  EXPECT_EQ(p.Bytes(2, 4, 20), "  6 - Acct 6     ");
  EXPECT_EQ(p.screen().cursor_row(), 1 + 16);  // account 21 is the 16th line of the page
  EXPECT_EQ(p.screen().cursor_col(), 25);
  EXPECT_EQ(p.Bytes(22, 5, 32), std::string(28, '-'));  // F2 does not page while editing
}

TEST_F(TwentyFiveAccounts, MovingUpFromAccount6ShowsTheFirstPageOnAccount5) {
  p.Type("e");
  for (int i = 0; i < 20; ++i) p.Press(kDownKey);
  p.Press(kBlankToEnd);
  p.Type("3");
  for (int i = 0; i < 16; ++i) p.Press(kUpKey);  // to account 6, then over the page start
  p.Press(kBlankToEnd);
  p.Type("7");
  p.Press(kEnterKey);
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.state().Account(21).balance, 3.0f);
  EXPECT_EQ(p.state().Account(5).balance, 7.0f);
  EXPECT_EQ(p.state().AccountPage, 1);
  EXPECT_EQ(p.Bytes(2, 4, 20), "  1 - Acct 1     ");
  EXPECT_EQ(p.Bytes(22, 5, 32), "-------<F2> for more--------");
}

TEST_F(TwentyFiveAccounts, F2InTheMenuTogglesThePage) {
  p.Press(kF2Key);
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.Bytes(2, 4, 20), "  6 - Acct 6     ");
  p.Press({kF2Key, kF2Key});
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.Bytes(2, 4, 20), "  1 - Acct 1     ");
}

}  // namespace
}  // namespace pk::test
