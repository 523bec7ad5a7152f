// The accounts editor: its windows, the two pages of accounts, the three field editors with
// their movement and refusals, the Expendable amount kept current, and Save or Cancel.
#include <gtest/gtest.h>

#include "basic/amount_format.h"
#include "platform/color_slots.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

// A blank name is ten spaces, not an empty string: names are held padded to the width of their
// field, so a comparison with "" would fail.
const std::string kNoName(10, ' ');
constexpr char kTooMuch[] = "Expenses would exceed your Income!";

// Items are numbered from 1 and `from` must be the item highlighted at that moment, since the
// helper counts key presses and does not look at the screen. Opened fresh, the menu stands on 1;
// leaving the name editor puts it on 2, the type editor on 3, and the amount editor on 5, so
// Cancel is then one Up away.
void MenuItem(ScenarioProgram& p, int from, int to) {
  for (; from < to; ++from) p.Press(kDownKey);
  for (; from > to; --from) p.Press(kUpKey);
  p.Press(kEnterKey);
}

// Fills positions 1 to n without gaps, since the position in the vector decides the account
// number. With the default budget of 0 the accounts take nothing from the Expendable amount, so
// tests about movement need no income to match.
std::vector<HouseholdAccount> Named(int n, float budget = 0) {
  std::vector<HouseholdAccount> accounts;
  for (int a = 1; a <= n; ++a) accounts.push_back({"Acct " + std::to_string(a), "EV", budget, 0});
  return accounts;
}

TEST(AccountsEditor, ShowsTheAccountsTheTypesAndTheEditMenu) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 2000}},
                     {{"Rent", "EF", 800, 0}, {"Food", "EW", 50, 0}, {"Pocket", "EX", 0, 0}});
  // Keys are queued before the editor is opened. kKeysRanOut means that it was still waiting for
  // input when the queue was empty, which leaves its windows on the screen to be examined; a test
  // that leaves the editor expects kReturned instead.
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_EQ(p.Bytes(1, 8, 33), "[ Accounts Configuration ]");
  EXPECT_EQ(p.Attr(1, 8), s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kHighlightBack]);
  // Column bounds are inclusive, so 4 to 38 is 35 characters. On the first page account a stands
  // on row a + 1: account 1 on row 2, account 20 on row 21.
  EXPECT_EQ(p.Bytes(2, 4, 38), "  1 - Rent       <EF> =   $800.00  ");
  EXPECT_EQ(p.Bytes(3, 4, 36), "  2 - Food       <EW> =    $50.00");
  EXPECT_EQ(p.Bytes(4, 4, 36), "  3 - Pocket     <EX> =     $0.00");
  // Slots without an account are listed too, with a blank name, type EV and a zero budget.
  EXPECT_EQ(p.Bytes(11, 4, 36), " 10 -            <EV> =     $0.00");
  EXPECT_EQ(p.Bytes(21, 4, 36), " 20 -            <EV> =     $0.00");
  EXPECT_EQ(p.Attr(2, 4), s.ColorB[color_b::kListLine] + 16 * s.ColorA[color_a::kHighlightBack]);
  EXPECT_EQ(p.Bytes(22, 29, 36), "--------");
  // A weekly budget counts as 52 weeks spread over 12 months: 50 * 52 / 12 = 216.67.
  EXPECT_EQ(p.Bytes(23, 5, 36), "40 - Expendable Acct =   $983.33");  // 2000 - 800 - 216.67
  // Two opposite corners fix the extent of the window: rows 1 to 24, columns 3 to 39. The other
  // windows below are pinned by their corners in the same way.
  EXPECT_EQ(p.screen().At(1, 3),
            (Cell{201, static_cast<uint8_t>(s.BoxAttr[box_attr::kConfigList])}));
  EXPECT_EQ(p.screen().At(24, 39).ch, 188);

  EXPECT_EQ(p.Bytes(5, 51, 68), "[ Account  Types ]");
  const char* types[] = {"EF = Monthly Fixed", "EV = Monthly Varible", "EW = Weekly",
                         "EX = Expendable Sub"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(p.Bytes(6 + k, 50, 69), FitField(types[k], 20));
  EXPECT_EQ(p.screen().At(5, 48).ch, 201);
  EXPECT_EQ(p.screen().At(10, 71).ch, 188);

  const char* items[] = {"Edit Account Name", "Edit Account Type", "Edit Account Amount",
                         "Cancel All Changes & Exit", "Save Changes & Exit"};
  // Each item is padded to 25 characters, the length of the longest one, with two blanks on either
  // side, which fills columns 46 to 74.
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(p.Bytes(13 + k, 46, 74), "  " + FitField(items[k], 25) + "  ");
  EXPECT_EQ(p.Attr(13, 46), s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kHighlightBack]);
  EXPECT_EQ(p.screen().At(12, 44),
            (Cell{201, static_cast<uint8_t>(s.BoxAttr[box_attr::kMainMenu])}));
  const std::string footer = p.Bytes(23, 40, 78);
  EXPECT_NE(footer.find(std::string(" Use ") + char{24} + char{25} + " to Select Function "),
            std::string::npos);
}

// The first Enter opens the name editor from the menu, which replaces the footer and puts the
// cursor on the first character of account 1's name, at row 2, column 10.
TEST(AccountsEditor, FieldEditorsShowTheirFooterOnTheRight) {
  ScenarioProgram p;
  p.Prepare();
  p.Press(kEnterKey);
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  const std::string footer = p.Bytes(23, 40, 78);
  EXPECT_NE(footer.find(std::string(" ") + char{24} + char{25} + " to Select   <ENTER> = Menu "),
            std::string::npos);
  EXPECT_EQ(p.screen().cursor_row(), 2);
  EXPECT_EQ(p.screen().cursor_col(), 10);
}

// The second page begins with account 20, not 21, so account 20 is on both pages and account a
// stands on row a - 18 there: 25 on row 7, 39 on row 21. AccountPage holds the number of the
// account in the top row, 1 or 20. Exactly twenty accounts is the boundary at which F2 does
// nothing.
TEST(AccountsEditor, F2TurnsThePageOnlyWithMoreThanTwentyAccounts) {
  for (int count : {25, 20}) {
    ScenarioProgram p;
    SetUpConfiguration(p, {{"Salary", "IM", 100}}, Named(count));
    p.Press({kF2Key});
    ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
    if (count == 25) {
      EXPECT_EQ(p.Bytes(2, 4, 19), " 20 - Acct 20   ");
      EXPECT_EQ(p.Bytes(7, 4, 19), " 25 - Acct 25   ");
      EXPECT_EQ(p.Bytes(21, 4, 19), " 39 -           ");
      EXPECT_EQ(p.state().AccountPage, 20);
    } else {
      EXPECT_EQ(p.Bytes(2, 4, 19), "  1 - Acct 1    ");
      EXPECT_EQ(p.state().AccountPage, 1);
    }
  }
}

// Account 20 is edited on the first page although the second lists it as well. Going down from it
// turns the page and lands on row 3, account 21; going up from 21 turns back to row 21 rather than
// stopping on row 2.
TEST(AccountsEditor, MovingPastAccountTwentyTurnsThePageAndBackAgain) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 100}}, Named(22));
  MenuItem(p, 1, 3);  // the amount editor
  for (int a = 1; a < 20; ++a) p.Press(kDownKey);
  p.Press({kDownKey, kUpKey});
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  // ScreenAtKey(k) is the screen as it stood at the k-th wait for a key, counted from 1. The last
  // wait is the one that found no key left, so n is the screen after the final Up, n - 1 the one
  // after the Down before it, and n - 2 the one before that Down.
  const size_t n = p.key_waits();
  const Screen& on20 = p.ScreenAtKey(n - 2);
  EXPECT_EQ(on20.cursor_row(), 21);
  EXPECT_EQ(on20.Text(2, 4, 9), "  1 - ");
  const Screen& on21 = p.ScreenAtKey(n - 1);
  EXPECT_EQ(on21.cursor_row(), 3);
  EXPECT_EQ(on21.Text(2, 4, 19), " 20 - Acct 20   ");
  EXPECT_EQ(on21.Text(3, 4, 19), " 21 - Acct 21   ");
  const Screen& back = p.ScreenAtKey(n);
  EXPECT_EQ(back.cursor_row(), 21);
  EXPECT_EQ(back.Text(2, 4, 19), "  1 - Acct 1    ");
}

TEST(AccountsEditor, OnThePageFromTwentyEditingStartsAtTwentyOneAndEndsAtThirtyNine) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 100}}, Named(39));
  p.Press({kF2Key, kEnterKey});
  // Nineteen presses: eighteen lead from account 21 to 39, and the last has nowhere to go.
  for (int a = 21; a <= 39; ++a) p.Press(kDownKey);
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  const size_t n = p.key_waits();
  EXPECT_EQ(p.ScreenAtKey(3).cursor_row(), 3);  // account 21
  EXPECT_EQ(p.ScreenAtKey(n - 1).cursor_row(), 21);
  EXPECT_EQ(p.ScreenAtKey(n).cursor_row(), 21);  // account 39 stays
  EXPECT_EQ(p.screen().Text(21, 4, 19), " 39 - Acct 39   ");
}

struct EraseCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and made of
  // letters, digits and underscores, as googletest demands. The same holds for the other case
  // tables.
  const char* name;
  std::vector<HouseholdAccount> accounts;
  // Account number from 1. The test finds the screen row as erased + 1, which holds on the first
  // page, so keep it at 20 or below.
  int erased;
  std::string name_after;
};

class AccountEraseTest : public ::testing::TestWithParam<EraseCase> {};

TEST_P(AccountEraseTest, GivesTheNameOfAnEmptiedAccount) {
  const EraseCase& c = GetParam();
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 1000}}, c.accounts);
  const float expendable = p.state().ExpendableAmount;
  const float budget = p.state().Account(c.erased).budget;
  p.Press(kEnterKey);
  for (int a = 1; a < c.erased; ++a) p.Press(kDownKey);
  p.Press({kBlankToEnd, kEnterKey});
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_EQ(s.Account(c.erased).name, c.name_after);
  EXPECT_EQ(s.Account(c.erased).budget, 0.0f);
  EXPECT_EQ(s.ExpendableAmount, expendable + budget);
  EXPECT_EQ(p.Bytes(c.erased + 1, 10, 19), c.name_after);
  EXPECT_EQ(p.Bytes(c.erased + 1, 28, 36), "    $0.00");
  EXPECT_EQ(p.Bytes(23, 28, 36), FormatAmount("$$####.##", s.ExpendableAmount));
}

// In the first case four blank slots lie between Food and Car, so the search for a later name has
// to go beyond the next slot. With no later name the slot goes blank and is free again, except
// that account 1 takes the name "Misc.".
INSTANTIATE_TEST_SUITE_P(
    AccountsEditor, AccountEraseTest,
    ::testing::Values(
        EraseCase{"DeletedWhileALaterOneIsNamed",
                  {{"Rent", "EF", 100, 0},
                   {"Food", "EV", 50, 0},
                   {"", "EV", 0, 0},
                   {"", "EV", 0, 0},
                   {"", "EV", 0, 0},
                   {"", "EV", 0, 0},
                   {"Car", "EV", 10, 0}},
                  2,
                  "<Deleted> "},
        EraseCase{"FirstFallsBackWhenAlone", {{"Rent", "EF", 100, 0}}, 1, "Misc.     "},
        EraseCase{
            "LastNamedStaysBlank", {{"Rent", "EF", 100, 0}, {"Food", "EV", 50, 0}}, 2, kNoName}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccountsEditor, ABlankNameAtTheEndOfTheListKeepsTheCursorThere) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 100}}, Named(3));
  // The first Down after the blanking would leave account 3, but no named account follows, so both
  // Downs stay on row 4. Up still works and leads to account 2 on row 3.
  p.Press({kEnterKey, kDownKey, kDownKey, kBlankToEnd, kDownKey, kDownKey, kUpKey});
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  const size_t n = p.key_waits();
  EXPECT_EQ(p.ScreenAtKey(n - 2).cursor_row(), 4);
  EXPECT_EQ(p.ScreenAtKey(n - 1).cursor_row(), 4);
  EXPECT_EQ(p.ScreenAtKey(n).cursor_row(), 3);
}

// Figures are compared exactly as floats, so the amounts are chosen to come out whole: 120 * 52 /
// 12 is 520. In rows with a notice, the values after belong to the second entry, "ev", not to the
// refused one.
struct TypeCase {
  const char* name;
  float income;
  std::string typed;
  std::string type_after;
  float budget_after;
  float expendable_after;
  const char* notice;  // shown once, or nullptr
};

class AccountTypeTest : public ::testing::TestWithParam<TypeCase> {};

// Account 1 is "Rent" EF 120; after a notice "ev" is typed into the field.
TEST_P(AccountTypeTest, TakesTheTypedType) {
  const TypeCase& c = GetParam();
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", c.income}}, {{"Rent", "EF", 120, 0}});
  MenuItem(p, 1, 2);
  p.Press(kBlankToEnd);
  p.Type(c.typed);
  p.Press(kEnterKey);
  if (c.notice) {
    p.Type("x");
    p.Press(kBlankToEnd);
    p.Type("ev");
    p.Press(kEnterKey);
  }
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_EQ(s.Account(1).type, c.type_after);
  EXPECT_EQ(s.Account(1).budget, c.budget_after);
  EXPECT_EQ(s.ExpendableAmount, c.expendable_after);
  EXPECT_EQ(p.Bytes(2, 22, 23), c.type_after);
  EXPECT_EQ(p.Bytes(2, 28, 36), FormatAmount("$$####.##", c.budget_after));
  EXPECT_EQ(p.Bytes(23, 28, 36), FormatAmount("$$####.##", c.expendable_after));
  for (const char* notice : {"Invalid Data Entry!", kTooMuch})
    EXPECT_EQ(CountShownAtKeys(p, notice), c.notice && std::string(c.notice) == notice ? 1 : 0)
        << notice;
}

// With an income of 500, weekly would need 520 and leave -20, hence the refusal; EV then gives 500
// - 120 = 380. EX has no budget of its own, so the full 1000 returns to the Expendable amount.
INSTANTIATE_TEST_SUITE_P(
    AccountsEditor, AccountTypeTest,
    ::testing::Values(
        // 120 a week is 520 a month: 400 more than 120 a month.
        TypeCase{"WeeklyLowersTheExpendableAmount", 1000, "ew", "EW", 120, 480, nullptr},
        TypeCase{"WeeklyBeyondTheIncomeIsRefused", 500, "EW", "EV", 120, 380, kTooMuch},
        TypeCase{"SubAccountClearsTheBudget", 1000, "ex", "EX", 0, 1000, nullptr},
        TypeCase{"BlankBecomesVariable", 1000, "", "EV", 120, 880, nullptr},
        TypeCase{"UnknownIsRefused", 1000, "EQ", "EV", 120, 880, "Invalid Data Entry!"}),
    [](const auto& info) { return std::string(info.param.name); });

// After a refusal the field holds the old type again; Enter keeps it, and the Expendable
// amount is the old one (not the refused figure).
TEST(AccountsEditor, RefusedTypeThenEnterLeavesTheOldFigures) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 500}}, {{"Rent", "EF", 120, 0}});
  MenuItem(p, 1, 2);
  p.Type("EW");
  p.Press(kEnterKey);
  p.Type("x");
  p.Press(kEnterKey);
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  EXPECT_EQ(CountShownAtKeys(p, kTooMuch), 1);
  EXPECT_EQ(p.state().Account(1).type, "EF");
  EXPECT_EQ(p.state().ExpendableAmount, 380.0f);
}

// A negative budget (a refund set aside each month) is lost no more when a type change that
// would clear it is refused.
TEST(AccountsEditor, RefusedSubAccountTypeGivesTheBudgetBack) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 100}},
                     {{"Refund", "EF", -50, 0}, {"Rent", "EF", 140, 0}});
  ASSERT_EQ(p.state().ExpendableAmount, 10.0f);
  MenuItem(p, 1, 2);
  p.Type("EX");
  p.Press(kEnterKey);
  p.Type("x");
  p.Press(kEnterKey);
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  EXPECT_EQ(CountShownAtKeys(p, kTooMuch), 1);
  EXPECT_EQ(p.state().Account(1).type, "EF");
  EXPECT_EQ(p.state().Account(1).budget, -50.0f);
  EXPECT_EQ(p.state().ExpendableAmount, 10.0f);
  EXPECT_EQ(p.Bytes(2, 28, 36), "  -$50.00");
}

// Erasing the name of an account with a negative budget takes that money from the Expendable
// account; when that would leave it below nothing the erase is refused like any other change.
TEST(AccountsEditor, ErasingANegativeBudgetBeyondTheIncomeIsRefused) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 100}},
                     {{"Refund", "EF", -50, 0}, {"Rent", "EF", 140, 0}});
  ASSERT_EQ(p.state().ExpendableAmount, 10.0f);
  p.Press({kEnterKey, kBlankToEnd, kEnterKey});
  p.Type("x");
  p.Press(kEnterKey);
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  EXPECT_EQ(CountShownAtKeys(p, kTooMuch), 1);
  const State& s = p.state();
  EXPECT_EQ(s.Account(1).name, "Refund    ");
  EXPECT_EQ(s.Account(1).budget, -50.0f);
  EXPECT_EQ(s.ExpendableAmount, 10.0f);
  EXPECT_EQ(p.Bytes(2, 10, 19), "Refund    ");
  EXPECT_EQ(p.Bytes(2, 28, 36), "  -$50.00");
  EXPECT_EQ(p.Bytes(23, 28, 36), "   $10.00");
}

struct BudgetCase {
  const char* name;
  HouseholdAccount account;
  std::string typed;
  float budget_after;
  int notices;  // invalid-entry notices; after one "20" is typed
};

class AccountBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(AccountBudgetTest, ReadsTheTypedBudget) {
  const BudgetCase& c = GetParam();
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 9000}}, {c.account, {"Other", "EV", 0, 0}});
  if (c.account.name == "<Deleted>") p.state().Account(1).name = "<Deleted> ";
  MenuItem(p, 1, 3);
  Retype(p, c.typed);
  p.Press(kEnterKey);
  if (c.notices > 0) {
    p.Type("x20");
    p.Press(kEnterKey);
  }
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.state().Account(1).budget, c.budget_after);
  EXPECT_EQ(CountShownAtKeys(p, "Invalid Data Entry!"), c.notices);
  EXPECT_EQ(p.Bytes(2, 28, 36), FormatAmount("$$####.##", c.budget_after));
}

INSTANTIATE_TEST_SUITE_P(
    AccountsEditor, AccountBudgetTest,
    ::testing::Values(BudgetCase{"Plain", {"Rent", "EF", 0, 0}, "450.25", 450.25f, 0},
                      BudgetCase{"CommaEndsTheNumber", {"Rent", "EF", 0, 0}, "1,500", 1, 0},
                      BudgetCase{"Negative", {"Rent", "EV", 0, 0}, "-50", -50, 0},
                      BudgetCase{"AboveTheLimit", {"Rent", "EF", 0, 0}, "10000", 20, 1},
                      BudgetCase{"PerCentSign", {"Rent", "EF", 0, 0}, "%", 20, 1},
                      BudgetCase{"SubAccountStaysZero", {"Pocket", "EX", 0, 0}, "100", 0, 0},
                      BudgetCase{"DeletedStaysZero", {"<Deleted>", "EV", 0, 0}, "100", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccountsEditor, ABudgetBeyondTheIncomeIsRefusedAndTheFieldGivenBack) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 1000}}, {{"Rent", "EF", 300, 0}});
  MenuItem(p, 1, 3);
  Retype(p, "1500");
  p.Press(kEnterKey);
  p.Type("x");
  p.Press(kEnterKey);
  ASSERT_EQ(OpenAccounts(p), Outcome::kKeysRanOut);
  EXPECT_EQ(CountShownAtKeys(p, kTooMuch), 1);
  EXPECT_EQ(p.ScreenAtKey(p.key_waits() - 1).Text(2, 30, 36), "300    ");
  EXPECT_EQ(p.state().Account(1).budget, 300.0f);
  EXPECT_EQ(p.state().ExpendableAmount, 700.0f);
}

// Accounts 1 to 20 and 25 named, 21 to 24 free: Save counts names, not positions.
TEST(AccountsEditor, SaveCountsTheNamedAccounts) {
  ScenarioProgram p;
  auto accounts = Named(20);
  for (int a = 21; a < 25; ++a) accounts.push_back({"", "EV", 0, 0});
  accounts.push_back({"Holidays", "EV", 0, 0});
  SetUpConfiguration(p, {{"Salary", "IM", 100}}, accounts);
  p.state().AccountCount = 20;  // as an older program may have left it
  MenuItem(p, 1, 5);
  ASSERT_EQ(OpenAccounts(p), Outcome::kReturned);
  EXPECT_EQ(p.state().AccountCount, 21);
  EXPECT_EQ(FileLine(p, "$config.dat", 3), "21");
  // File lines count from 1. The third holds the number of accounts, and from the fourth on each
  // account takes three: name, type, budget. Account 25 therefore starts at 4 + 3 * 24 = 76.
  EXPECT_EQ(FileLine(p, "$config.dat", 4 + 3 * 24), "\"Holidays  \"");
}

// Leaving a blank name that has named accounts after it marks it deleted; at the end of the
// list the cursor stays on it, so the name editor cannot wander into the free slots.
TEST(AccountsEditor, TheNameEditorStopsAtTheFirstFreeSlot) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 100}}, Named(20));
  p.Press(kEnterKey);
  for (int a = 1; a < 25; ++a) p.Press(kDownKey);
  p.Type("Holidays");
  p.Press(kEnterKey);
  MenuItem(p, 2, 5);
  ASSERT_EQ(OpenAccounts(p), Outcome::kReturned);
  EXPECT_EQ(p.state().Account(21).name, "Holidays  ");
  EXPECT_EQ(p.state().Account(22).name, kNoName);
  EXPECT_EQ(p.state().AccountCount, 21);
}

// The name editor stops at the first free slot, but naming one account after the other reaches
// all 39, over the page turn at account 20.
TEST(AccountsEditor, ThirtyNineAccountsAreNamedOneAfterTheOther) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 100}}, {});
  p.Press(kEnterKey);
  for (int a = 1; a <= 39; ++a) {
    Retype(p, "Acct " + std::to_string(a));
    p.Press(kDownKey);
  }
  p.Press(kEnterKey);
  MenuItem(p, 2, 5);
  ASSERT_EQ(OpenAccounts(p), Outcome::kReturned);
  const State& s = p.state();
  for (int a = 1; a <= 39; ++a)
    EXPECT_EQ(s.Account(a).name, FitField("Acct " + std::to_string(a), 10));
  EXPECT_EQ(s.AccountCount, 39);
  EXPECT_EQ(FileLine(p, "$config.dat", 3), "39");
}

TEST(AccountsEditor, SaveWritesTheConfigurationAndClosesEveryWindow) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 1000}}, {});
  const std::string balances = p.ReadFile("$account.bal");
  // A copy, not a reference, because the live screen changes during the run and would otherwise be
  // compared with itself.
  const Screen before = p.screen();
  p.Press(kEnterKey);
  Retype(p, "Rent");
  p.Press(kDownKey);
  p.Type("Food");
  // The first Enter leaves the editor and the second opens the next item, on which the menu
  // already stands. After the amounts the same pair of keys leads straight to Save.
  p.Press({kEnterKey, kEnterKey});
  p.Type("EF");
  p.Press({kDownKey});
  p.Type("EW");
  p.Press({kEnterKey, kEnterKey});
  Retype(p, "500");
  p.Press(kDownKey);
  Retype(p, "25");
  p.Press({kEnterKey, kEnterKey});
  ASSERT_EQ(OpenAccounts(p), Outcome::kReturned);
  const auto lines = Lines(p.ReadFile("$config.dat"));
  ASSERT_EQ(lines.size(), 152u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 9),
            (std::vector<std::string>{"2", "\"Rent      \"", "\"EF\"", "500", "\"Food      \"",
                                      "\"EW\"", "25"}));
  // The weekly 25 counts as 25 * 52 / 12 = 108.33 a month.
  EXPECT_EQ(lines[149], "391.67");  // 1000 - 500 - 108.33
  EXPECT_EQ(p.state().AccountCount, 2);
  EXPECT_EQ(p.ReadFile("$account.bal"), balances);
  ExpectSameRows(p.screen(), before);
}

}  // namespace
}  // namespace pk::test
