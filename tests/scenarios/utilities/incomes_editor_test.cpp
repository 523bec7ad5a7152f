// The incomes editor: its windows, the three field editors with their movement and refusals,
// the monthly income kept current, and Save or Cancel as a whole.
#include <gtest/gtest.h>

#include "basic/amount_format.h"
#include "platform/color_slots.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

// An income name fills ten characters, so a blank name is compared as ten spaces.
const std::string kNoName(10, ' ');
constexpr char kTooMuch[] = "Expenses would exceed your Income!";

// Income 1 stands on screen row 8 and income 9 on row 16, right above the dashes on row 17.
int RowOf(int income) {
  return 7 + income;
}

// Edit-menu keys: from the highlighted item to another one and Enter.
void MenuItem(ScenarioProgram& p, int from, int to) {
  // At most one of the two loops runs; if both numbers are equal, only Enter is pressed. The
  // helper does not look at the screen, so the caller must know which item is highlighted when
  // these keys are read. The menu opens on item 1 and moves on when a field editor closes: to item
  // 2 after the names, 3 after the types and 5 after the amounts.
  for (; from < to; ++from) p.Press(kDownKey);
  for (; from > to; --from) p.Press(kUpKey);
  p.Press(kEnterKey);
}

// The total depends on the types: 100 weekly is 100 * 52 / 12 = 433.33, 50 every two weeks is 50 *
// 26 / 12 = 108.33, and 1234.50 monthly counts once. Only the sum is rounded, to 1776.17; rounding
// the parts first would show 1776.16.
TEST(IncomesEditor, ShowsTheIncomesTheTypesAndTheEditMenu) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IW", 100}, {"Bonus", "IB", 50}, {"Rent In", "IM", 1234.5f}},
                     {});
  // No key is queued, so the run stops at the first wait for a key, with the editor's windows
  // still on the screen.
  ASSERT_EQ(OpenIncomes(p), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_EQ(p.Bytes(6, 9, 33), "[ Incomes Configuration ]");
  // An attribute is the text colour plus 16 times the background colour.
  EXPECT_EQ(p.Attr(6, 9), s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kHighlightBack]);
  EXPECT_EQ(p.Bytes(8, 4, 37), "  1 - Salary     <IW> =   $100.00 ");
  EXPECT_EQ(p.Bytes(9, 4, 36), "  2 - Bonus      <IB> =    $50.00");
  EXPECT_EQ(p.Bytes(10, 4, 36), "  3 - Rent In    <IM> =  $1234.50");
  // An income that was not set up still has its row, with a blank name, type IX and amount zero.
  EXPECT_EQ(p.Bytes(16, 4, 36), "  9 -            <IX> =     $0.00");
  EXPECT_EQ(p.Attr(8, 4), s.ColorB[color_b::kListLine] + 16 * s.ColorA[color_a::kHighlightBack]);
  EXPECT_EQ(p.Bytes(17, 29, 36), "--------");
  EXPECT_EQ(p.Bytes(18, 6, 36), "Monthly Income =       $1776.17");
  // Two opposite corners fix both the position and the size of a frame, so the rest of it is not
  // compared. The two windows below are checked in the same way.
  EXPECT_EQ(p.screen().At(6, 3),
            (Cell{201, static_cast<uint8_t>(s.BoxAttr[box_attr::kConfigList])}));
  EXPECT_EQ(p.screen().At(19, 38).ch, 188);

  EXPECT_EQ(p.Bytes(4, 52, 67), "[ Income Types ]");
  const char* types[] = {"IW = Weekly", "IB = Every Two Weeks", "IS = Twice a Month",
                         "IM = Monthly", "IX = Unscheduled"};
  // Columns 50 to 69 are 20 wide, so the blanks after a shorter label are compared as well.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(p.Bytes(5 + k, 50, 69), FitField(types[k], 20));
  EXPECT_EQ(p.screen().At(4, 48).ch, 201);
  EXPECT_EQ(p.screen().At(10, 71).ch, 188);

  const char* items[] = {"Edit Incomes Name", "Edit Incomes Type", "Edit Incomes Amount",
                         "Cancel All Changes & Exit", "Save Changes & Exit"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(p.Bytes(13 + k, 46, 74), "  " + FitField(items[k], 25) + "  ");
    EXPECT_EQ(p.Attr(13 + k, 46),
              k == 0 ? s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kHighlightBack]
                     : s.ColorA[color_a::kEditMenuText] + 16 * s.ColorB[color_b::kMenuItemBack]);
  }
  EXPECT_EQ(p.screen().At(12, 44),
            (Cell{201, static_cast<uint8_t>(s.BoxAttr[box_attr::kMainMenu])}));
  EXPECT_EQ(p.screen().At(18, 76).ch, 188);
}

// A new user's incomes: names, then types, then amounts, then Save.
TEST(IncomesEditor, SetsUpTwoIncomesAndSavesThem) {
  ScenarioProgram p;
  p.Prepare();
  const Screen before = p.screen();
  // Keys are only queued here; OpenIncomes reads them later. This Enter picks item 1, the name
  // editor.
  p.Press(kEnterKey);
  Retype(p, "Salary");
  p.Press(kDownKey);
  Retype(p, "Bonus");
  // The first Enter closes the field editor, the second picks the item that is highlighted then.
  p.Press({kEnterKey, kEnterKey});  // the menu highlights the type editor next
  p.Type("iw");
  p.Press(kDownKey);
  p.Type("IB");
  p.Press({kEnterKey, kEnterKey});
  Retype(p, "100");
  p.Press(kDownKey);
  Retype(p, "50");
  p.Press({kEnterKey, kEnterKey});  // and then "Save Changes & Exit"
  // With the old file gone, finding it after the run proves that Save wrote it.
  ASSERT_TRUE(p.RemoveFile("$account.bal"));
  ASSERT_EQ(OpenIncomes(p), Outcome::kReturned);

  const State& s = p.state();
  EXPECT_EQ(s.IncomeCount, 2);
  // 433.33 and 108.33 add up to 541.67 before rounding. There are no budgets, so the expendable
  // amount is the same.
  EXPECT_EQ(s.MonthlyIncome, 541.67f);
  EXPECT_EQ(s.ExpendableAmount, 541.67f);
  const auto lines = Lines(p.ReadFile("$config.dat"));
  ASSERT_EQ(lines.size(), 152u);
  // Counted from 0, element 120 is the number of incomes, followed by name, type and amount for
  // each of nine slots. The third name is therefore at 120 + 1 + 3 * 2 = 127, and the two totals
  // come after the ninth amount, at 120 + 1 + 27 = 148 and at 149.
  const std::vector<std::string> incomes(lines.begin() + 120, lines.begin() + 127);
  EXPECT_EQ(incomes, (std::vector<std::string>{"2", "\"Salary    \"", "\"IW\"", "100",
                                               "\"Bonus     \"", "\"IB\"", "50"}));
  EXPECT_EQ(lines[127], "\"          \"");
  EXPECT_EQ(lines[148], "541.67");
  EXPECT_EQ(lines[149], "541.67");
  EXPECT_TRUE(p.HasFile("$account.bal"));  // Save writes the balances too
  ExpectSameRows(p.screen(), before);
  // The editor's windows are gone by now, so the total is looked for in the screens recorded while
  // keys were awaited.
  EXPECT_TRUE(ShownAtSomeKey(p, "    $541.67"));
}

// An income list, the number of the income whose name is blanked, and what must be left of it.
struct EraseCase {
  const char* name;
  std::vector<IncomeSlot> incomes;
  int erased;
  std::string shown_name;
  // Incomes that still have a name of some kind: "<Deleted>" and the fallback name count, a blank
  // one does not.
  int16_t count_after_save;
};

class IncomeEraseTest : public ::testing::TestWithParam<EraseCase> {};

TEST_P(IncomeEraseTest, GivesTheNameOfAnEmptiedIncome) {
  const EraseCase& c = GetParam();
  ScenarioProgram p;
  SetUpConfiguration(p, c.incomes, {});
  p.Press(kEnterKey);
  for (int i = 1; i < c.erased; ++i) p.Press(kDownKey);
  p.Press({kBlankToEnd, kEnterKey});
  MenuItem(p, 2, 5);
  ASSERT_EQ(OpenIncomes(p), Outcome::kReturned);
  const State& s = p.state();
  EXPECT_EQ(s.Income(c.erased).name, c.shown_name);
  EXPECT_EQ(s.Income(c.erased).amount, 0.0f);
  EXPECT_EQ(s.IncomeCount, c.count_after_save);
  const Screen& edited = p.ScreenAtKey(p.key_waits());  // the menu after the name editor
  EXPECT_EQ(edited.Text(RowOf(c.erased), 10, 19), c.shown_name);
  EXPECT_EQ(edited.Text(RowOf(c.erased), 28, 36), "    $0.00");
  EXPECT_EQ(FileLine(p, "$config.dat", 122 + 3 * (c.erased - 1)), "\"" + c.shown_name + "\"");
}

// With a later income still named, the erased one becomes "<Deleted>" and keeps its place; the
// count is 4, as the blank income 4 is left out. A sole income falls back to "Income". The last
// named one simply goes blank, and the count drops from 2 to 1.
INSTANTIATE_TEST_SUITE_P(
    IncomesEditor, IncomeEraseTest,
    ::testing::Values(
        EraseCase{"DeletedWhileALaterOneIsNamed",
                  {{"One", "IM", 10},
                   {"Two", "IM", 10},
                   {"Three", "IM", 20},
                   {"", "IX", 0},
                   {"Five", "IM", 10}},
                  3,
                  "<Deleted> ",
                  4},
        EraseCase{"FirstFallsBackWhenAlone", {{"Salary", "IM", 10}}, 1, "Income    ", 1},
        EraseCase{"LastNamedStaysBlank", {{"One", "IM", 10}, {"Two", "IM", 10}}, 2, kNoName, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IncomesEditor, ABlankNameAtTheEndOfTheListKeepsTheCursorThere) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"One", "IM", 1}, {"Two", "IM", 1}, {"Three", "IM", 1}, {"Four", "IM", 1}},
                     {});
  p.Press({kEnterKey, kDownKey, kDownKey, kDownKey, kBlankToEnd, kDownKey});
  p.Press({kDownKey});  // still on income 4: its blank name again
  p.Press({kUpKey});
  ASSERT_EQ(OpenIncomes(p), Outcome::kKeysRanOut);
  const size_t n = p.key_waits();
  EXPECT_EQ(p.ScreenAtKey(n - 2).cursor_row(), RowOf(4));
  EXPECT_EQ(p.ScreenAtKey(n - 1).cursor_row(), RowOf(4));
  EXPECT_EQ(p.ScreenAtKey(n).cursor_row(), RowOf(3));
  EXPECT_EQ(p.state().Income(4).name, kNoName);
}

TEST(IncomesEditor, DownAfterTheNinthGoesToTheFirstAndUpOnTheFirstStays) {
  ScenarioProgram p;
  std::vector<IncomeSlot> nine;
  for (int i = 1; i <= 9; ++i) nine.push_back({"Inc " + std::to_string(i), "IM", 1});
  SetUpConfiguration(p, nine, {});
  MenuItem(p, 1, 3);  // the amount editor
  p.Press(kUpKey);
  for (int i = 1; i <= 9; ++i) p.Press(kDownKey);
  ASSERT_EQ(OpenIncomes(p), Outcome::kKeysRanOut);
  // Three keys open the amount editor, Up is the fourth, and the nine Downs are keys 5 to 13, so n
  // is 14. Screen 5 shows the result of Up, screen 13 that of eight Downs and screen 14 that of
  // the ninth.
  const size_t n = p.key_waits();
  EXPECT_EQ(p.ScreenAtKey(n - 9).cursor_row(), RowOf(1));  // after Up on income 1
  EXPECT_EQ(p.ScreenAtKey(n - 1).cursor_row(), RowOf(9));
  EXPECT_EQ(p.ScreenAtKey(n).cursor_row(), RowOf(1));
  EXPECT_EQ(p.ScreenAtKey(n).cursor_col(), 30);
}

TEST(IncomesEditor, FieldEditorsShowTheirFooterAndTheMenuFooterComesBack) {
  ScenarioProgram p;
  p.Prepare();
  p.Press({kEnterKey, kEnterKey});
  ASSERT_EQ(OpenIncomes(p), Outcome::kKeysRanOut);
  // Wait 1 is the menu, wait 2 the name editor, and wait 3 the menu again, where the keys run out.
  // The editor's footer is therefore read from a recorded screen and the menu's from the live one.
  const std::string editing = p.ScreenAtKey(2).Text(23, 2, 79);
  EXPECT_NE(editing.find(std::string(" ") + char{24} + char{25} + " to Select   <ENTER> = Menu "),
            std::string::npos);
  EXPECT_EQ(editing.front(), '\xb0');
  EXPECT_NE(p.Bytes(23).find(" to Select Desired Function "), std::string::npos);
}

// What is typed into the blanked type field, and the type, amount and number of notices that must
// follow.
struct TypeCase {
  const char* name;
  std::string typed;
  std::string type_after;
  float amount_after;
  int invalid_notices;
};

class IncomeTypeTest : public ::testing::TestWithParam<TypeCase> {};

// Income 1 starts as "Salary" IM 100; after an invalid type "iw" is typed into the blank field.
TEST_P(IncomeTypeTest, TakesTheTypedType) {
  const TypeCase& c = GetParam();
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 100}}, {});
  MenuItem(p, 1, 2);
  p.Press(kBlankToEnd);
  p.Type(c.typed);
  p.Press(kEnterKey);
  if (c.invalid_notices > 0) {
    p.Type("x");
    p.Type("iw");
    p.Press(kEnterKey);
  }
  ASSERT_EQ(OpenIncomes(p), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_EQ(s.Income(1).type, c.type_after);
  EXPECT_EQ(s.Income(1).amount, c.amount_after);
  EXPECT_EQ(CountShownAtKeys(p, "Invalid Data Entry!"), c.invalid_notices);
  EXPECT_EQ(p.Bytes(8, 22, 23), c.type_after);
  EXPECT_EQ(p.Bytes(8, 28, 36), FormatAmount("$$####.##", c.amount_after));
  EXPECT_EQ(p.Bytes(18, 28, 36), FormatAmount("$$####.##", s.MonthlyIncome));
}

// IX clears the amount, and a blank field is taken as IX. In the two refused cases the amount is
// still 100 after IW is entered, so a refused type does not touch it.
INSTANTIATE_TEST_SUITE_P(IncomesEditor, IncomeTypeTest,
                         ::testing::Values(TypeCase{"LowerCaseIsRaised", "is", "IS", 100, 0},
                                           TypeCase{"UnscheduledClearsTheAmount", "ix", "IX", 0, 0},
                                           TypeCase{"BlankBecomesUnscheduled", "", "IX", 0, 0},
                                           TypeCase{"UnknownIsRefused", "IQ", "IW", 100, 1},
                                           TypeCase{"YearlyIsNotOffered", "IY", "IW", 100, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AmountCase {
  const char* name;
  std::string name_of_income;
  std::string type;
  std::string typed;
  float amount_after;
  int invalid_notices;  // after a notice "20" is typed into the blank field
};

class IncomeAmountTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(IncomeAmountTest, ReadsTheTypedAmount) {
  const AmountCase& c = GetParam();
  ScenarioProgram p;
  SetUpConfiguration(p, {{c.name_of_income, c.type, 150.5f}, {"Other", "IM", 10}}, {});
  if (c.name_of_income == "<Deleted>") p.state().Income(1).name = "<Deleted> ";
  MenuItem(p, 1, 3);
  Retype(p, c.typed);
  p.Press(kEnterKey);
  if (c.invalid_notices > 0) {
    p.Type("x20");
    p.Press(kEnterKey);
  }
  ASSERT_EQ(OpenIncomes(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.ScreenAtKey(4).Text(8, 30, 36), "150.5  ");  // the field as it opened
  EXPECT_EQ(p.state().Income(1).amount, c.amount_after);
  EXPECT_EQ(CountShownAtKeys(p, "Invalid Data Entry!"), c.invalid_notices);
  EXPECT_EQ(p.Bytes(8, 28, 36), FormatAmount("$$####.##", c.amount_after));
}

// A comma ends the number, so "1,500" gives 1, and "$100" gives 0, both without a notice; a per
// cent sign is refused instead. The upper limit is inclusive: 9999.99 passes and 10000 does not.
// An unscheduled or deleted income ends at 0, although it started with 150.5 and 100 was typed.
INSTANTIATE_TEST_SUITE_P(
    IncomesEditor, IncomeAmountTest,
    ::testing::Values(AmountCase{"Plain", "Salary", "IM", "1234.56", 1234.56f, 0},
                      AmountCase{"CommaEndsTheNumber", "Salary", "IM", "1,500", 1, 0},
                      AmountCase{"DollarSignIsNoNumber", "Salary", "IM", "$100", 0, 0},
                      AmountCase{"Negative", "Salary", "IM", "-50", -50, 0},
                      AmountCase{"AboveTheLimit", "Salary", "IM", "10000", 20, 1},
                      AmountCase{"TheLimitItself", "Salary", "IM", "9999.99", 9999.99f, 0},
                      AmountCase{"PerCentSign", "Salary", "IM", "5%", 20, 1},
                      AmountCase{"UnscheduledStaysZero", "Salary", "IX", "100", 0, 0},
                      AmountCase{"DeletedStaysZero", "<Deleted>", "IM", "100", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Account 1 budgets 300 a month; income 1 brings 1000.
class IncomeTooMuchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpConfiguration(p, {{"Salary", "IM", 1000}}, {{"Rent", "EF", 300, 0}});
    config = p.ReadFile("$config.dat");
  }
  void ExpectRefusedAndUndone() {
    EXPECT_EQ(CountShownAtKeys(p, kTooMuch), 1);
    const State& s = p.state();
    EXPECT_EQ(s.Income(1).name, "Salary    ");
    EXPECT_EQ(s.Income(1).type, "IM");
    EXPECT_EQ(s.Income(1).amount, 1000.0f);
    EXPECT_EQ(s.MonthlyIncome, 1000.0f);
    EXPECT_EQ(s.ExpendableAmount, 700.0f);
    EXPECT_EQ(p.Bytes(8, 4, 36), "  1 - Salary     <IM> =  $1000.00");
    EXPECT_EQ(p.ReadFile("$config.dat"), config);
  }
  ScenarioProgram p;
  std::string config;
};

TEST_F(IncomeTooMuchTest, LoweringTheAmountIsRefusedAndTheFieldGivenBack) {
  MenuItem(p, 1, 3);
  // 200 - 300 would leave -100.
  Retype(p, "200");
  p.Press(kEnterKey);
  p.Type("x");         // the message box
  p.Press(kEnterKey);  // the field holds 1000 again
  ASSERT_EQ(OpenIncomes(p), Outcome::kKeysRanOut);
  // The wait before the last one is answered by the final Enter, while the field is still open.
  EXPECT_EQ(p.ScreenAtKey(p.key_waits() - 1).Text(8, 30, 36), "1000   ");
  ExpectRefusedAndUndone();
}

TEST_F(IncomeTooMuchTest, ErasingTheNameIsRefused) {
  // A blank name takes the amount with it, so the income would drop to 0 and leave -300.
  p.Press({kEnterKey, kBlankToEnd, kEnterKey});
  p.Type("x");
  p.Press(kEnterKey);
  ASSERT_EQ(OpenIncomes(p), Outcome::kKeysRanOut);
  ExpectRefusedAndUndone();
}

TEST_F(IncomeTooMuchTest, UnscheduledTypeIsRefused) {
  MenuItem(p, 1, 2);
  // IX clears the amount, which gives the same shortfall of 300 as erasing the name.
  p.Type("IX");
  p.Press(kEnterKey);
  p.Type("x");
  p.Press(kEnterKey);
  ASSERT_EQ(OpenIncomes(p), Outcome::kKeysRanOut);
  ExpectRefusedAndUndone();
}

TEST_F(IncomeTooMuchTest, RaisingIsAlwaysAcceptedAndLoweringToTheBudgetsToo) {
  MenuItem(p, 1, 3);
  Retype(p, "5000");
  p.Press(kEnterKey);
  MenuItem(p, 5, 3);
  Retype(p, "300");
  p.Press(kEnterKey);
  ASSERT_EQ(OpenIncomes(p), Outcome::kKeysRanOut);
  EXPECT_EQ(CountShownAtKeys(p, kTooMuch), 0);
  EXPECT_EQ(p.state().Income(1).amount, 300.0f);
  EXPECT_EQ(p.state().ExpendableAmount, 0.0f);
  EXPECT_EQ(p.Bytes(18, 28, 36), "  $300.00");
}

// A configuration short already (written by an older program) used to refuse every edit again
// and again, with no way out of the field: now only changes that make it shorter are refused.
TEST(IncomesEditor, AnAlreadyShortConfigurationDoesNotTrapTheUser) {
  ScenarioProgram p;
  SetUpConfiguration(p, {{"Salary", "IM", 100}}, {{"Rent", "EF", 300, 0}});
  ASSERT_LT(p.state().ExpendableAmount, 0.0f);
  p.Press(kEnterKey);
  Retype(p, "Wages");
  p.Press({kEnterKey, kDownKey});  // on to the amount editor
  p.Press(kEnterKey);
  Retype(p, "50");  // shorter still: refused
  p.Press(kEnterKey);
  p.Type("x");
  Retype(p, "250");  // short, but less so
  p.Press({kEnterKey, kEnterKey});
  ASSERT_EQ(OpenIncomes(p), Outcome::kReturned);
  EXPECT_EQ(CountShownAtKeys(p, kTooMuch), 1);
  EXPECT_EQ(p.state().Income(1).name, "Wages     ");
  EXPECT_EQ(p.state().Income(1).amount, 250.0f);
  EXPECT_EQ(p.state().ExpendableAmount, -50.0f);
  EXPECT_EQ(FileLine(p, "$config.dat", 124), "250");
}

}  // namespace
}  // namespace pk::test
