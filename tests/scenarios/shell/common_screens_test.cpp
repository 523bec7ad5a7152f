// The screen elements every screen shares: title and footer lines, notices, boxes, windows and
// the choice menu.
#include "budget/ui/common_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "basic/error.h"
#include "platform/color_slots.h"
#include "support/harness.h"

namespace pk::test {
namespace {

// The cast keeps the raw byte 176, which a signed char cannot hold as a positive number.
const std::string kFill(1, static_cast<char>(176));

// A count of zero or less gives an empty string, as the loop then never runs.
std::string Fill(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += kFill;
  return s;
}

// A screen where every cell differs from its neighbours, so any cell put back wrong shows.
void Pattern(Screen& screen) {
  // The character runs from 33 to 122, so it is never a blank, and a blank drawn by the code under
  // test stands out. One step right adds 1 and one step down adds 7 before the wrap at 90. Cell
  // (1, 1) gets 33 + 8 = 41 with attribute 18.
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      screen.Put(r, c,
                 Cell{static_cast<uint8_t>('!' + (r * 7 + c) % 90),
                      static_cast<uint8_t>((r * 13 + c * 5) % 256)});
}

// Compares character and attribute of each cell. The cursor and the colours in force are not
// looked at, so two screens can match here and still differ in those.
bool SameCells(const Screen& a, const Screen& b) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      if (!(a.At(r, c) == b.At(r, c))) return false;
  return true;
}

// Cells outside rows top..bottom, columns left..right are as they were.
bool SameOutside(const Screen& a, const Screen& b, int top, int left, int bottom, int right) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) {
      // The bounds are inclusive, and a cell inside them is skipped, not checked. What was drawn
      // there needs its own expectations.
      if (r >= top && r <= bottom && c >= left && c <= right) continue;
      if (!(a.At(r, c) == b.At(r, c))) return false;
    }
  return true;
}

// Does its preparation in the constructor, so a test can call one screen function directly instead
// of running the whole program up to it.
struct Prepared : ScenarioProgram {
  explicit Prepared(ScenarioOptions options = {}) : ScenarioProgram(std::move(options)) {
    Prepare();
  }
};

// ---- title and footer lines -----------------------------------------------------------------

struct LineCase {
  const char* name;
  // Takes the text by reference because the functions under test write the padded line back into
  // the caller's string.
  std::function<void(Program&, std::string&)> show;
  std::string text;
  // Counted from 1, the place of the first character of the padded line, fill included.
  int row, col;
  std::string expected;  // the text as printed, and as the caller's variable holds it after
};

class Lines : public testing::TestWithParam<LineCase> {};

// Checks both results of one call: the string handed back and the cells on the screen. The blank
// checks on either side catch a line that is one character too long or starts one column off.
TEST_P(Lines, PaddedAndPlaced) {
  const LineCase& c = GetParam();
  Prepared p;
  // A copy, since the parameter is const and the call changes the text.
  std::string text = c.text;
  c.show(p.program(), text);
  EXPECT_EQ(text, c.expected);
  // The last column, inclusive: 78 characters from column 2 end at 79, which still leaves column
  // 80 for the check after the line.
  const int end = c.col + static_cast<int>(c.expected.size()) - 1;
  EXPECT_EQ(p.Bytes(c.row, c.col, end), c.expected);
  // An attribute is foreground plus 16 times background, here 31.
  EXPECT_EQ(p.Attr(c.row, c.col), 15 + 16 * 1);  // ColorC(1) on ColorA(1)
  EXPECT_EQ(p.Attr(c.row, end), 15 + 16 * 1);
  EXPECT_EQ(p.Bytes(c.row, c.col - 1, c.col - 1), " ");  // nothing before
  EXPECT_EQ(p.Bytes(c.row, end + 1, end + 1), " ");      // nor after
  EXPECT_EQ(p.screen().attr(), 15 + 16 * 1);             // the line colours stay in force
}

const std::string kArrows = "\x18\x19";

// These wrappers give functions with different parameters the one signature LineCase::show needs,
// so a single test body serves them all.
auto Title = [](Program& p, std::string& t) { ShowTitle(p, t); };
auto Footer = [](Program& p, std::string& t) { ShowFooter(p, t); };
auto RightTitle = [](Program& p, std::string& t) { ShowRightTitle(p, t); };
auto RightFooter = [](Program& p, std::string& t) { ShowRightFooter(p, t, 0); };
// The account count must be set before the call, because with the last argument 1 it decides the
// layout: 18 accounts start the line at column 35, while 17 give the same line at column 40 as the
// argument 0 does.
auto RightFooterForm = [](Program& p, std::string& t) {
  p.state.AccountCount = 18;
  ShowRightFooter(p, t, 1);
};
auto RightFooterForm17 = [](Program& p, std::string& t) {
  p.state.AccountCount = 17;
  ShowRightFooter(p, t, 1);
};

// Full-width lines come out 78 characters long and right-hand titles 45. When the fill cannot be
// split evenly, the left side of a full-width line gets one less: 57 characters leave 21, shared
// as 10 and 11. A text of 79 loses its first character, not its last.
INSTANTIATE_TEST_SUITE_P(
    Common, Lines,
    testing::Values(
        LineCase{"DefaultTitle", Title, "", 2, 2, Fill(31) + " Pursekeep v3.0 " + Fill(31)},
        LineCase{"Title57DropsTheFirstFill", Title, std::string(57, 'x'), 2, 2,
                 Fill(10) + std::string(57, 'x') + Fill(11)},
        LineCase{"Title78AsItIs", Title, std::string(78, 'x'), 2, 2, std::string(78, 'x')},
        LineCase{"Title79DropsItsFirstCharacter", Title, "y" + std::string(78, 'x'), 2, 2,
                 std::string(78, 'x')},
        LineCase{"DefaultFooterHasTheArrows", Footer, "", 23, 2,
                 Fill(21) + " Use " + kArrows + " to Select Desired Function " + Fill(22)},
        LineCase{"Footer", Footer, " <ESC> =  Return to Main Menu ", 23, 2,
                 Fill(24) + " <ESC> =  Return to Main Menu " + Fill(24)},
        LineCase{"RightTitle", RightTitle, " Enter Checks and Debits ", 2, 35,
                 Fill(10) + " Enter Checks and Debits " + Fill(10)},
        LineCase{"RightTitleOdd", RightTitle, "abc", 2, 35, Fill(21) + "abc" + Fill(21)},
        LineCase{"DefaultRightFooter", RightFooter, "", 23, 40,
                 Fill(6) + " Use " + kArrows + " to Select Function " + Fill(6)},
        LineCase{"RightFooterFormWith18Accounts", RightFooterForm, "", 23, 35,
                 Fill(9) + " Use " + kArrows + " to Select Function " + Fill(8)},
        LineCase{"RightFooterFormWith17Accounts", RightFooterForm17, "", 23, 40,
                 Fill(6) + " Use " + kArrows + " to Select Function " + Fill(6)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- pop-ups give back what they covered ----------------------------------------------------

struct PopUp {
  const char* name;
  std::function<void(Program&)> open;
  int top, left, bottom, right;  // the covered rectangle
  // A text that must be visible while the pop-up waits for its key; without it, a pop-up that drew
  // nothing would pass the comparisons.
  const char* shows;
};

class PopUps : public testing::TestWithParam<PopUp> {};

// Compares three moments: the patterned screen before, the screen at the key wait, and the screen
// after the return. The middle one may differ inside the covered rectangle only, the last one not
// at all.
TEST_P(PopUps, LeaveTheScreenExactlyAsTheyFoundIt) {
  for (bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    Prepared p({.colour = colour});
    Pattern(p.screen());
    const Screen before = p.screen();
    // Queued before the call, because the pop-up reads its key before it returns.
    p.Type("x");
    const PopUp& popup = GetParam();
    EXPECT_EQ(p.Call([&] { popup.open(p.program()); }), Outcome::kReturned);
    ASSERT_EQ(p.key_waits(), 1u);
    const Screen& open = p.ScreenAtKey(1);
    EXPECT_TRUE(ScreenShows(open, popup.shows)) << ScreenText(open);
    EXPECT_TRUE(SameOutside(open, before, popup.top, popup.left, popup.bottom, popup.right));
    EXPECT_TRUE(SameCells(p.screen(), before)) << ScreenText(p.screen());
  }
}

// The rectangle is all the pop-up may touch, shadow included. The window case has its frame at
// rows 5-12, columns 10-40, but lists rows 5-13, columns 8-40: a window also saves two columns to
// its left and one row below.
INSTANTIATE_TEST_SUITE_P(
    Common, PopUps,
    testing::Values(PopUp{"InvalidEntry", ShowInvalidEntry, 9, 27, 13, 55, "Invalid Data Entry!"},
                    PopUp{"Message",
                          [](Program& p) { ShowMessage(p, "DEBITS.DAT file does not exist!"); }, 9,
                          20, 16, 60, "DEBITS.DAT file does not exist!"},
                    PopUp{"WindowWithShadowDrawnInside",
                          [](Program& p) {
                            Window w(p, 5, 10, 12, 40, 113);
                            p.screen.Color(0, 0);
                            // 31 blanks from column 8 reach column 38, inside the saved area, so
                            // the window has to put them back when it goes out of scope.
                            p.screen.PrintAt(13, 8, std::string(31, ' '));  // a shadow
                            p.screen.PrintAt(6, 12, "inside");
                            p.console.GetKey();
                          },
                          5, 8, 13, 40, "inside"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Window, CoversFrameBlanksAndSavesShadowCells) {
  Prepared p;
  Pattern(p.screen());
  const Screen before = p.screen();
  {
    Window w(p.program(), 1, 1, 4, 10, 47);  // at the corner: the saved rectangle is clipped
    EXPECT_EQ(p.screen().At(1, 1), (Cell{201, 47}));
    EXPECT_EQ(p.screen().At(4, 10), (Cell{188, 47}));
    EXPECT_EQ(p.screen().At(2, 2), (Cell{' ', 47}));
    EXPECT_EQ(p.screen().At(5, 1), before.At(5, 1));  // the row below is saved, not drawn
    // Dirties the saved row below the frame, so the comparison after Close proves that this row is
    // restored too.
    p.screen().PrintAt(5, 1, "shadow");
    w.Close();
    EXPECT_TRUE(SameCells(p.screen(), before));
    p.screen().PrintAt(2, 2, "after");
  }
  // Closed once: the destructor does not put the old cells back again.
  EXPECT_EQ(p.Bytes(2, 2, 6), "after");
}

// Unwinding runs both destructors, yet neither may restore: the screen has to stay as it was when
// the error was thrown. A normal scope exit does the opposite.
TEST(Window, LeftByAnErrorGivesNothingBack) {
  Prepared p;
  Pattern(p.screen());
  const Screen before = p.screen();
  try {
    Window w(p.program(), 9, 20, 16, 60, 79);
    ScreenKeeper keeper(p.screen());
    p.screen().PrintAt(10, 24, "while failing");
    throw BasicError(err::kDiskFull);
  } catch (const BasicError&) {
  }
  EXPECT_EQ(p.Bytes(10, 24, 36), "while failing");
  EXPECT_EQ(p.screen().At(9, 20), (Cell{201, 79}));
  EXPECT_FALSE(SameCells(p.screen(), before));
}

TEST(ScreenKeeper, GivesTheRowsBackOnScopeExit) {
  Prepared p;
  Pattern(p.screen());
  const Screen before = p.screen();
  {
    ScreenKeeper keeper(p.screen());
    p.screen().Color(7, 0);
    p.screen().Clear();
    // Restoring early does not use the keeper up. The second Clear below is undone again when the
    // scope ends, unlike a Window, which gives its cells back once.
    keeper.Restore();
    EXPECT_TRUE(SameOutside(p.screen(), before, 25, 1, 25, 80));
    p.screen().Clear();
  }
  // Rows 1-24 come back; row 25 is not kept.
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(p.Bytes(r), before.Text(r));
  EXPECT_EQ(p.Bytes(25), std::string(80, ' '));
}

// ---- boxes ----------------------------------------------------------------------------------

TEST(ShowMessage, ShortTextIsCentredLongTextPrintedAsItIs) {
  Prepared p;
  // One key for each of the two boxes.
  p.Type("xy");
  p.Call([&] {
    ShowMessage(p.program(), "Drive A: is not ready.");
    ShowMessage(p.program(), "A message text that is longer than the box is wide");
  });
  ASSERT_EQ(p.key_waits(), 2u);
  const Screen& shortbox = p.ScreenAtKey(1);
  // The text field is 32 columns wide, so 22 characters get 5 blanks on each side.
  EXPECT_EQ(shortbox.Text(10, 24, 55), "     Drive A: is not ready.     ");
  EXPECT_EQ(shortbox.At(10, 24).attr, 79);
  EXPECT_EQ(shortbox.At(9, 20), (Cell{201, 79}));
  EXPECT_EQ(shortbox.At(16, 60), (Cell{188, 79}));
  EXPECT_EQ(shortbox.Text(13, 24, 54), "information about this message.");
  const Screen& longbox = p.ScreenAtKey(2);
  // 50 characters from column 24 end at column 73, past the box's right edge at 60: long text is
  // neither cut nor wrapped.
  EXPECT_EQ(longbox.Text(10, 24, 73), "A message text that is longer than the box is wide");
}

TEST(ShowMessage, SameRedBoxOnMonochromeDisplays) {
  Prepared p({.colour = false});
  p.Type("x");
  p.Call([&] { ShowMessage(p.program(), "x"); });
  EXPECT_EQ(p.ScreenAtKey(1).At(9, 20).attr, 79);
  EXPECT_EQ(p.ScreenAtKey(1).At(12, 24).attr, 79);
}

TEST(ShowInvalidEntry, ColoursOfTheSchemeAndLeavesThemInForce) {
  Prepared p;
  p.Type("x");
  p.Call([&] { ShowInvalidEntry(p.program()); });
  const Screen& s = p.ScreenAtKey(1);
  EXPECT_EQ(s.Text(10, 32, 50), "Invalid Data Entry!");
  EXPECT_EQ(s.Text(12, 29, 53), "Press Any Key to Continue");
  EXPECT_EQ(s.At(9, 27).attr, 79);            // BoxAttr(9)
  EXPECT_EQ(s.At(10, 32).attr, 15 + 16 * 4);  // ColorC(1) on ColorA(2)
  EXPECT_EQ(p.screen().attr(), 15 + 16 * 4);
}

// One, two and three digits, as the closing bracket moves with the number: 53 makes 13 characters,
// columns 34 to 46.
TEST(ShowErrorBox, ShowsTheNumberWithBlanksAroundIt) {
  for (int n : {53, 9, 255}) {
    Prepared p;
    p.Type("x");
    p.Call([&] { ShowErrorBox(p.program(), n); });
    const std::string expected = "( 1498 - " + std::to_string(n) + " )";
    EXPECT_EQ(p.Bytes(8, 34, 33 + static_cast<int>(expected.size())), expected);
  }
}

struct SavingCase {
  int cpu_class, start_drive;
  bool shown;
};

class SavingNotice : public testing::TestWithParam<SavingCase> {};

// No key is queued and none may be asked for. Unlike the pop-ups, the notice is still on the
// screen after the call returns, so only the cells outside its box are compared with the pattern.
TEST_P(SavingNotice, OnlyOnSlowMachinesOrFromADiskette) {
  Prepared p;
  Pattern(p.screen());
  const Screen before = p.screen();
  p.state().CpuClass = static_cast<int16_t>(GetParam().cpu_class);
  p.state().StartDrive = static_cast<int16_t>(GetParam().start_drive);
  EXPECT_EQ(p.Call([&] { ShowSavingNotice(p.program()); }), Outcome::kReturned);
  EXPECT_EQ(p.key_waits(), 0u);
  if (!GetParam().shown) {
    EXPECT_TRUE(SameCells(p.screen(), before));
    return;
  }
  EXPECT_EQ(p.Bytes(11, 32, 50), "Saving Data to Disk");
  EXPECT_EQ(p.Bytes(13, 34, 49), "Please Wait.....");
  EXPECT_EQ(p.screen().At(10, 26), (Cell{201, 79}));
  EXPECT_EQ(p.screen().At(14, 55), (Cell{188, 79}));
  EXPECT_EQ(p.Attr(11, 32), 79);
  EXPECT_TRUE(SameOutside(p.screen(), before, 10, 26, 14, 55));
}

// Drives are character codes, 65 and 66 being A and B. Either one shows the notice even with class
// 3, and class 0 shows it even on 67. Class 2 on 68 pins down that a class below 3 is not enough
// by itself.
INSTANTIATE_TEST_SUITE_P(Machines, SavingNotice,
                         testing::Values(SavingCase{3, 67, false}, SavingCase{0, 67, true},
                                         SavingCase{3, 65, true}, SavingCase{3, 66, true},
                                         SavingCase{2, 68, false}));

// ---- the choice menu ------------------------------------------------------------------------

TEST(ChoiceMenu, PlacedBoxPadsItemsAndHasAShadowOnMonochrome) {
  Prepared p({.colour = false});
  Pattern(p.screen());
  const Screen before = p.screen();
  const State& s = p.state();
  // The box follows from the items: four of them put the bottom at 10 + 4 + 1 = 15, and the
  // longest, 19 characters, puts the right edge at 38 + 19 + 7 = 64. Each item is padded to 19 and
  // gets two blanks on both sides, filling columns 40 to 62.
  ChoiceMenu menu(
      p.program(), {"All Transactions", "Debits to....?", "Search for....?", "Return to Main Menu"},
      10, 38, s.BoxAttr[box_attr::kSubMenu], s.ColorA[color_a::kDesktop],
      s.ColorB[color_b::kNormal], s.ColorC[color_c::kBright], s.ColorA[color_a::kHighlightBack]);
  EXPECT_EQ(menu.bottom(), 15);
  EXPECT_EQ(menu.right(), 64);
  menu.Draw();
  // Item 2 is on row 12, the top row plus the item number. Row 11 keeps the normal attribute,
  // which shows that Draw alone highlights nothing there.
  menu.DrawItem(2, true);
  EXPECT_EQ(p.screen().At(10, 38), (Cell{201, 112}));
  EXPECT_EQ(p.screen().At(15, 64), (Cell{188, 112}));
  EXPECT_EQ(p.Bytes(11, 40, 62), "  All Transactions     ");
  EXPECT_EQ(p.Bytes(14, 40, 62), "  Return to Main Menu  ");
  EXPECT_EQ(p.Bytes(11, 63, 63), " ");  // the blanked inside
  EXPECT_EQ(p.Attr(11, 40), 112);
  EXPECT_EQ(p.Attr(12, 40), 15);
  // Shadow: columns 36-37 of rows 11-16 and row 16 from column 38 to 62.
  for (int r = 11; r <= 16; ++r) {
    EXPECT_EQ(p.screen().At(r, 36), (Cell{' ', 0})) << r;
    EXPECT_EQ(p.screen().At(r, 37), (Cell{' ', 0})) << r;
  }
  EXPECT_EQ(p.Bytes(16, 38, 62), std::string(25, ' '));
  EXPECT_EQ(p.Attr(16, 62), 0);
  EXPECT_TRUE(SameOutside(p.screen(), before, 10, 36, 16, 64));
  // The shadow row ends two columns short of the box's right edge, so column 63 still holds the
  // pattern.
  EXPECT_EQ(p.screen().At(16, 63), before.At(16, 63));
  // Both directions wrap around the four items.
  EXPECT_EQ(menu.Next(4), 1);
  EXPECT_EQ(menu.Previous(1), 4);
}

TEST(ChoiceMenu, NoShadowOnColourDisplays) {
  Prepared p;
  Pattern(p.screen());
  const Screen before = p.screen();
  const State& s = p.state();
  // Without a row and column the menu centres itself.
  ChoiceMenu menu(
      p.program(), {"Monthly Budget Report", "Individual Account Report", "Return to Main Menu"},
      s.BoxAttr[box_attr::kSubMenu], s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal],
      s.ColorC[color_c::kBright], s.ColorA[color_a::kHighlightBack]);
  // Centred as the main menu is: top (23 - 3) / 2 = 10, left (74 - 25) / 2 = 24.5 -> 24.
  EXPECT_EQ(menu.top(), 10);
  EXPECT_EQ(menu.left(), 24);
  menu.Draw();
  // A shadow would lie left of and below the box, where its blanks would break the pattern.
  EXPECT_TRUE(
      SameOutside(p.screen(), before, menu.top(), menu.left(), menu.bottom(), menu.right()));
}

}  // namespace
}  // namespace pk::test
