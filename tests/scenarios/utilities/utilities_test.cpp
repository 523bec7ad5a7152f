// The utilities menu: its items and geometry, the highlight that leads a first set-up, the
// display switch and the new working date.
#include <gtest/gtest.h>

#include "platform/color_slots.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

// Column where an item's highlight bar starts; item k is on row 8 + k. The text follows two
// blanks, so its words begin in column 36.
constexpr int kItemColumn = 34;

// A screen attribute is the foreground plus 16 times the background. The colours come from the
// state's current tables, so the same helper serves the colour and the monochrome scheme.
int HighlightAttr(const State& s) {
  return s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kHighlightBack];
}
// An item without the highlight takes the desktop slot as its foreground and the normal slot as
// its background.
int ItemAttr(const State& s) {
  return s.ColorA[color_a::kDesktop] + 16 * s.ColorB[color_b::kNormal];
}

// The item (1..9) drawn highlighted on the screen, or 0 when none or several are.
int HighlightedItem(ScenarioProgram& p, const Screen& screen) {
  int found = 0;
  for (int k = 1; k <= 9; ++k) {
    // The comparison uses the colours in force now, even for a screen captured earlier, so it
    // holds only while the display mode has not changed since the capture.
    if (screen.At(8 + k, kItemColumn).attr != HighlightAttr(p.state())) continue;
    // A second match gives 0 rather than the first item found, so a menu that failed to clear the
    // old highlight cannot pass as correct.
    if (found != 0) return 0;
    found = k;
  }
  return found;
}
// Looks at the screen as the run left it; for the state before a given key, pass ScreenAtKey to
// HighlightedItem instead.
int HighlightedNow(ScenarioProgram& p) {
  return HighlightedItem(p, p.screen());
}

TEST(UtilitiesMenu, ShowsNineItemsInItsBoxWithTheFirstHighlighted) {
  ScenarioProgram p;
  p.Prepare();
  // With no keys queued the menu draws itself and waits, so the run ends with the menu still on
  // the screen.
  ASSERT_EQ(OpenUtilities(p), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_NE(p.Bytes(2).find(" Pursekeep Utilities and Configuration "), std::string::npos);
  const char* items[] = {"Incomes Configuration", "Accounts Configuration",
                         "Config/Data Reset",     "Switch to Mono Display ",
                         "Un-Begin New Month",    "Get Files From Drive A:",
                         "End of Year",           "New Working Date",
                         "Return to Main Menu"};
  for (int k = 1; k <= 9; ++k) {
    // Two blanks, 23 columns of text and two blanks make 27 columns, 34 to 60.
    EXPECT_EQ(p.Bytes(8 + k, kItemColumn, 60), "  " + FitField(items[k - 1], 23) + "  ");
    EXPECT_EQ(p.Attr(8 + k, kItemColumn), k == 1 ? HighlightAttr(s) : ItemAttr(s)) << k;
  }
  // The frame runs from row 8, column 32 to row 18, column 62, which leaves rows 9 to 17 for the
  // nine items. 201 and 188 are its double-line corners.
  EXPECT_EQ(p.screen().At(8, 32), (Cell{201, static_cast<uint8_t>(s.BoxAttr[box_attr::kSubMenu])}));
  EXPECT_EQ(p.screen().At(18, 62).ch, 188);
  EXPECT_EQ(p.screen().At(9, 30).attr, 7);  // no shadow on a colour display
}

TEST(UtilitiesMenu, MonochromeItemFourOffersColourAndTheBoxHasAShadow) {
  ScenarioProgram p({.colour = false});
  p.Prepare();
  ASSERT_EQ(OpenUtilities(p), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_EQ(p.Bytes(12, 36, 58), "Switch to Color Display");
  // Foreground and background are the same colour, so a shadow cell shows as a solid block. The
  // shadow is the box moved one row down and two columns left: columns 32 to 62 become 30 to 60,
  // hence the checks at 60 and 61 below.
  const int shadow = s.ColorA[color_a::kDesktop] + 16 * s.ColorA[color_a::kDesktop];
  EXPECT_EQ(p.screen().At(9, 30), (Cell{' ', static_cast<uint8_t>(shadow)}));
  EXPECT_EQ(p.screen().At(19, 31).attr, shadow);
  EXPECT_EQ(p.screen().At(19, 60).attr, shadow);  // row 19 up to W + 37
  EXPECT_NE(p.screen().At(19, 61).attr, shadow);
}

TEST(UtilitiesMenu, FromDriveAItemsSixAndSevenAreNotAvailable) {
  ScenarioProgram p({.run_from_drive_a = true});
  p.Prepare();
  p.Type("g");
  // Up takes the highlight off item 9, where g put it; without this step the final 9 could be left
  // over from g and would prove nothing about e.
  p.Press(kUpKey);
  p.Type("e");
  ASSERT_EQ(OpenUtilities(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.Bytes(14, 34, 63), "  Copy Files (not available)  ");
  EXPECT_EQ(p.Bytes(15, 34, 63), "  End Year (not available)    ");
  EXPECT_EQ(p.screen().At(8, 65).ch, 187);  // three columns wider
  // Three keys were taken and the fourth wait found none left.
  ASSERT_EQ(p.key_waits(), 4u);
  EXPECT_EQ(HighlightedItem(p, p.ScreenAtKey(2)), 9);  // g only moved the highlight
  EXPECT_EQ(HighlightedNow(p), 9);
  EXPECT_FALSE(ShownAtSomeKey(p, "Drive A:"));
  EXPECT_FALSE(ShownAtSomeKey(p, "end the present"));
}

TEST(UtilitiesMenu, ArrowsWrapAround) {
  ScenarioProgram p;
  p.Prepare();
  p.Press({kUpKey, kDownKey, kDownKey});
  ASSERT_EQ(OpenUtilities(p), Outcome::kKeysRanOut);
  // ScreenAtKey(n) is the screen while the nth key is awaited, so the effect of the first key, Up,
  // is seen at key 2.
  EXPECT_EQ(HighlightedItem(p, p.ScreenAtKey(2)), 9);
  EXPECT_EQ(HighlightedItem(p, p.ScreenAtKey(3)), 1);
  EXPECT_EQ(HighlightedNow(p), 2);
}

TEST(UtilitiesMenu, EscAndReturnGiveBackTheScreenBelow) {
  for (const Key leave : {kEscKey, Plain('r'), Plain('R')}) {
    ScenarioProgram p;
    p.Prepare();
    // The screen gets its own colour and text first, so that a menu which merely cleared its box
    // on leaving would differ from the copy.
    p.screen().Color(7, 1);
    p.screen().Clear();
    p.screen().PrintAt(12, 40, "the main menu is here");
    const Screen before = p.screen();
    p.Press(leave);  // with Caps Lock on, "R" is the hot key too
    ASSERT_EQ(OpenUtilities(p), Outcome::kReturned) << leave.code;
    ExpectSameRows(p.screen(), before, 2);  // the title line stays the utilities'
  }
}

// The counts decide where the highlight goes when an editor is left: a single account or income
// sends it on to the other editor, two send it to item 9.
struct HighlightCase {
  const char* name;
  int accounts, incomes;  // counts before the menu opens
  std::vector<Key> keys;
  int highlighted;
};

class UtilitiesHighlightTest : public ::testing::TestWithParam<HighlightCase> {};

// Where the highlight goes after an item: it leads a new user from the reset to the incomes
// editor and on to the accounts editor.
TEST_P(UtilitiesHighlightTest, AfterAnItem) {
  const HighlightCase& c = GetParam();
  ScenarioProgram p;
  p.Prepare();
  p.state().AccountCount = static_cast<int16_t>(c.accounts);
  p.state().IncomeCount = static_cast<int16_t>(c.incomes);
  for (Key k : c.keys) p.Press(k);
  ASSERT_EQ(OpenUtilities(p), Outcome::kKeysRanOut);
  EXPECT_EQ(HighlightedNow(p), c.highlighted);
}

// Leaving the incomes editor with one account gives 2, the accounts editor; leaving the accounts
// editor with one income gives 1. A completed reset also gives 1, while a declined one gives 9. P
// and H have the character codes that DOS uses as the second byte of Down and Up, so the last case
// checks that the plain letters are not taken for arrows.
INSTANTIATE_TEST_SUITE_P(
    UtilitiesMenu, UtilitiesHighlightTest,
    ::testing::Values(
        HighlightCase{"ResetDone", 1, 1, {kDownKey, Plain('c'), Plain('y'), Plain('y')}, 1},
        HighlightCase{"ResetDeclined", 1, 1, {Plain('c'), Plain('y'), Plain('n')}, 9},
        HighlightCase{"IncomesWithOneAccount", 1, 1, {kEnterKey, kEscKey}, 2},
        HighlightCase{"IncomesWithTwoAccounts", 2, 1, {Plain('i'), kEscKey}, 9},
        HighlightCase{"AccountsWithOneIncome", 1, 1, {kDownKey, kEnterKey, kEscKey}, 1},
        HighlightCase{"AccountsWithTwoIncomes", 1, 2, {Plain('a'), kEscKey}, 9},
        HighlightCase{"SwitchDeclined", 1, 1, {Plain('s'), Plain('n')}, 9},
        HighlightCase{"UnbeginDeclined", 1, 1, {Plain('u'), Plain('n')}, 9},
        HighlightCase{"RestoreDeclined", 1, 1, {Plain('g'), Plain('n')}, 9},
        HighlightCase{"YearEndDeclined", 1, 1, {Plain('e'), Plain('n')}, 9},
        HighlightCase{"NewDateLeft", 1, 1, {Plain('n'), kEscKey}, 9},
        HighlightCase{"LettersPAndHDoNotMoveTheHighlight", 1, 1, {Plain('P'), Plain('H')}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// From a first start: the switch asks, saves the other mode and restarts, so the main menu
// comes up in the monochrome scheme and the working date is the system date again.
TEST(SwitchDisplay, ConfirmedSavesTheOtherModeAndRestarts) {
  // The date is first changed to 03/05, so that finding 06/15 at the end shows the program really
  // started over. The restart happens inside Run, which carries on to the main menu.
  ScenarioProgram p;
  p.Type("un3/5");
  p.Press(kEnterKey);
  p.Type("sy");
  ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);
  EXPECT_EQ(FileLine(p, "$config.dat", 1), "0");
  EXPECT_EQ(p.state().DisplayMode, 0);
  // 112 is 0 + 16 * 7, black on light grey. It is checked in the state and on the drawn frame, so
  // both the reloaded table and its use are covered.
  EXPECT_EQ(p.state().BoxAttr[box_attr::kMainMenu], 112);
  EXPECT_EQ(p.Attr(8, 25), 112);  // the main menu frame, monochrome
  EXPECT_TRUE(p.Shows("Checks & Debits Entry"));
  EXPECT_EQ(p.state().WorkingDate, "06/15");
}

TEST(SwitchDisplay, AskedInItsOwnWindowAndDeclinedChangesNothing) {
  ScenarioProgram p;
  p.Prepare();
  const std::string config = p.ReadFile("$config.dat");
  const Screen before = p.screen();
  // The file is compared as a whole below, so a declined switch must not alter any byte of the
  // configuration.
  p.Type("n");
  ASSERT_EQ(p.Call([&] { SwitchDisplay(p.program()); }), Outcome::kReturned);
  const Screen& asked = p.ScreenAtKey(1);
  EXPECT_EQ(asked.Text(10, 38, 56), "Are You Sure (y/N)?");
  EXPECT_EQ(asked.At(10, 38).attr,
            p.state().ColorB[color_b::kNormal] + 16 * p.state().ColorA[color_a::kHighlightBack]);
  EXPECT_EQ(asked.At(9, 36), (Cell{201, 7}));
  EXPECT_EQ(asked.At(11, 58).ch, 188);
  ExpectSameRows(p.screen(), before);
  EXPECT_EQ(p.ReadFile("$config.dat"), config);
  EXPECT_EQ(p.state().DisplayMode, 1);
}

// The expected month applies to both the state and the balances file. The notices are counted over
// the screens shown at key waits.
struct DateCase {
  const char* name;
  std::vector<Key> keys;
  const char* working_date;
  int current_month;
  int invalid_notices;
};

std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  // Going through unsigned char keeps a character above 127 from becoming a negative key code
  // where char is signed.
  for (char c : text) keys.push_back(Plain(static_cast<unsigned char>(c)));
  return keys;
}

// Joins the parts in order, so typed text and special keys can be mixed in one case.
std::vector<Key> Keys(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

class NewWorkingDateTest : public ::testing::TestWithParam<DateCase> {};

// CurrentMonth starts at 2; the system date is 06/15.
TEST_P(NewWorkingDateTest, NewWorkingDate) {
  const DateCase& c = GetParam();
  ScenarioProgram p;
  p.Prepare();
  p.state().CurrentMonth = 2;
  SaveBalances(p.program().files, p.program().state);
  const std::string balances = p.ReadFile("$account.bal");
  for (Key k : c.keys) p.Press(k);
  ASSERT_EQ(p.Call([&] { NewWorkingDate(p.program()); }), Outcome::kReturned);
  EXPECT_EQ(p.state().WorkingDate, c.working_date);
  EXPECT_EQ(p.state().CurrentMonth, c.current_month);
  EXPECT_EQ(FileLine(p, "$account.bal", 41), std::to_string(c.current_month));
  if (c.current_month == 2) {
    EXPECT_EQ(p.ReadFile("$account.bal"), balances);
  }
  EXPECT_EQ(CountShownAtKeys(p, "Invalid Data Entry!"), c.invalid_notices);
}

// A date alone leaves the month at 2; after Ctrl+F11 an accepted date also sets it, so 04/10 gives
// month 4. The mark outlives a refused date: 4/40 brings the notice, x dismisses it, and 12/1 then
// gives 12/01 and month 12. Esc drops the mark without effect. An empty field leaves the date
// alone with no notice, whereas a field of stars is refused like a bad date.
INSTANTIATE_TEST_SUITE_P(
    NewWorkingDate, NewWorkingDateTest,
    ::testing::Values(
        DateCase{"Typed", Keys({Typed("3/5"), {kEnterKey}}), "03/05", 2, 0},
        DateCase{"AnyEndingKeyButEscSubmits", Keys({Typed("3/5"), {kDownKey}}), "03/05", 2, 0},
        DateCase{"EscLeavesIt", Keys({Typed("3/5"), {kEscKey}}), "06/15", 2, 0},
        DateCase{"BlankFieldLeavesIt", {kEnterKey}, "06/15", 2, 0},
        DateCase{"InvalidMonth", Keys({Typed("13/01"), {kEnterKey, Plain('x'), kEscKey}}), "06/15",
                 2, 1},
        DateCase{"PerCentSign",
                 Keys({Typed("1%"), {kEnterKey, Plain('x')}, Typed("7/4"), {kEnterKey}}), "07/04",
                 2, 1},
        DateCase{"MonthResetMark", Keys({{kCtrlF11Key}, Typed("04/10"), {kEnterKey}}), "04/10", 4,
                 0},
        DateCase{"MarkKeptAfterAnInvalidDate",
                 Keys({{kCtrlF11Key},
                       Typed("4/40"),
                       {kEnterKey, Plain('x')},
                       Typed("12/1"),
                       {kEnterKey}}),
                 "12/01", 12, 1},
        DateCase{"MarkThenEsc", {kCtrlF11Key, kEscKey}, "06/15", 2, 0},
        DateCase{"StarsAreNoDate",
                 {kCtrlF11Key, kCtrlF11Key, kEnterKey, Plain('x'), kEscKey},
                 "06/15",
                 2,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewWorkingDate, ItsWindowFooterAndField) {
  ScenarioProgram p;
  p.Prepare();
  const Screen before = p.screen();
  // The first wait shows the empty field and the second shows it after Ctrl+F11; Esc then leaves,
  // so the screen below can be compared.
  p.Press({kCtrlF11Key, kEscKey});
  ASSERT_EQ(p.Call([&] { NewWorkingDate(p.program()); }), Outcome::kReturned);
  const State& s = p.state();
  const Screen& asked = p.ScreenAtKey(1);
  EXPECT_NE(asked.Text(23).find(" Press <ENTER> to leave date 06/15 "), std::string::npos);
  EXPECT_EQ(asked.Text(11, 25, 56), "Entering a date here will change");
  EXPECT_EQ(asked.Text(12, 25, 49), "PURSEKEEP's working date.");
  EXPECT_EQ(asked.Text(14, 30, 44), "Enter new date:");
  EXPECT_EQ(asked.At(11, 25).attr, s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kLabelBack]);
  EXPECT_EQ(asked.Text(14, 47, 51), "     ");
  EXPECT_EQ(asked.At(14, 47).attr, s.BoxAttr[box_attr::kField]);
  EXPECT_EQ(asked.At(10, 20), (Cell{201, static_cast<uint8_t>(s.BoxAttr[box_attr::kForm])}));
  EXPECT_EQ(p.ScreenAtKey(2).Text(14, 47, 51), "*****");  // after Ctrl+F11
  // Row 23 is left out because it ends with the menu's key help, which the next line checks.
  ExpectSameRows(p.screen(), before, 23);
  EXPECT_NE(p.Bytes(23).find(" to Select Desired Function "), std::string::npos);
}

}  // namespace
}  // namespace pk::test
