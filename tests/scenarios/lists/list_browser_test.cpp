// The List menu, the list window, the transaction browser and the account prompt on the
// scripted console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/files/config_file.h"
#include "budget/lists/list_line.h"
#include "budget/lists/list_menu.h"
#include "budget/lists/list_window.h"
#include "budget/ui/color_scheme.h"
#include "platform/color_slots.h"
#include "scenarios/lists/list_scene.h"

namespace pk::test {
namespace {

// The ID No. shown on a screen row of the list window.
std::string IdOnRow(const Screen& screen, int row) {
  return screen.Text(row, 3, 6);
}

// The ID Nos. of rows 6-20 as numbers, 0 for a row without a number.
std::vector<int> PageIds(const Screen& screen) {
  // One number for each of the 15 list rows, in screen order. The 0 for rows without a number lets
  // a short page be compared as its IDs followed by zeros.
  std::vector<int> ids;
  for (int row = kFirstListRow; row <= kLastListRow; ++row)
    ids.push_back(IntegerValue(IdOnRow(screen, row)));
  return ids;
}

// Both ends are included, so a full page starting at n is IdsFrom(n, n + 14). The list is empty
// when last is below first.
std::vector<int> IdsFrom(int first, int last) {
  std::vector<int> ids;
  for (int i = first; i <= last; ++i) ids.push_back(i);
  return ids;
}

// The outcome is not checked, because many tests queue no closing Esc and end the browser by
// letting the keys run out. The screen of that last unanswered wait is recorded too, and the
// window is still open on the live screen.
void Browse(ListScene& l) {
  l.Call([&] {
    int selector = kBrowseSelector;
    ListWindow(l.program, selector, std::string(10, ' '));
  });
}

TEST(ListMenu, OpensItsBoxAndGivesTheScreenBackOnEsc) {
  ListScene l;
  // A uniform colour and an empty screen make any leftover of the box visible, in its attributes
  // as well as its characters.
  l.p.screen().Color(14, 1);
  l.p.screen().Clear();
  const Screen before = l.p.screen();
  l.Press(kEscKey);
  ASSERT_EQ(l.Call([&] { ListMenu(l.program); }), Outcome::kReturned);
  ExpectGolden("lists/list_menu.txt", ScreenText(l.console.screens.at(0)));
  ExpectGolden("lists/list_menu.attr", ScreenAttrs(l.console.screens.at(0)));
  for (int row = 1; row <= 24; ++row) {
    if (row == 2) continue;
    for (int col = 1; col <= Screen::kCols; ++col)
      ASSERT_EQ(l.p.screen().At(row, col), before.At(row, col)) << row << "," << col;
  }
  // The title line is the menu's own; it stays for the main menu to redraw.
  EXPECT_NE(l.Bytes(2).find(" List Budget Transactions "), std::string::npos);
}

TEST(ListMenu, MonochromeDisplaysGiveTheBoxAShadow) {
  ListScene l;
  l.state().DisplayMode = 0;
  // The scheme has to be set again after DisplayMode changes, since the colours read from ColorA
  // below come from it.
  SetColorScheme(l.program);
  l.Press(kEscKey);
  l.Call([&] { ListMenu(l.program); });
  const Screen& menu = l.console.screens.at(0);
  // Multiplying by 17 puts the same colour in the foreground and the background (c + 16 * c), so
  // characters under the shadow vanish. Colour 7, for example, gives 119.
  const int shadow = l.state().ColorA[color_a::kDesktop] * 17;
  for (int row = 11; row <= 16; ++row) {
    EXPECT_EQ(menu.At(row, 36).attr, shadow) << row;
    EXPECT_EQ(menu.At(row, 37).attr, shadow) << row;
  }
  // The shadow runs down columns 36-37 and along row 16, ending at column 62.
  EXPECT_EQ(menu.At(16, 38).attr, shadow);
  EXPECT_EQ(menu.At(16, 62).attr, shadow);
  EXPECT_NE(menu.At(16, 63).attr, shadow);
}

TEST(ListMenu, HotKeysActAtOnceAndLeaveTheirItemHighlighted) {
  struct Case {
    const char* what;
    std::vector<Key> keys;  // up to the point where the menu waits again
    int highlighted;        // item row 11..14 highlighted afterwards
    const char* shown;      // what the chosen screen showed
  };
  // Opening the browser moves the highlight on to Return (row 14), while the two prompts leave it
  // on their own item. In the wrapping case Up goes from row 11 to 14, Down goes back to 11, and
  // Enter opens the browser.
  const std::vector<Case> cases = {
      {"a: the browser, then Return is highlighted", {Plain('a'), kEscKey}, 14, "-=End of File=-"},
      {"Enter on item 1", {kEnterKey, kEscKey}, 14, "-=End of File=-"},
      {"d: the account prompt", {Plain('d'), kEscKey}, 12, "List Account No. "},
      {"Down, Enter: the account prompt", {kDownKey, kEnterKey, kEscKey}, 12, "List Account No. "},
      {"s: the search prompt, cancelled", {Plain('s'), kEscKey}, 13, "Search For: "},
      {"Up wraps to Return, Down wraps back to item 1",
       {kUpKey, kDownKey, kEnterKey, kEscKey},
       14,
       "-=End of File=-"},
      {"P and H do not move it",
       {Plain('P'), Plain('H'), kEnterKey, kEscKey},
       14,
       "-=End of File=-"},
      {"S with Caps Lock on: the search prompt", {Plain('S'), kEscKey}, 13, "Search For: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListScene l;
    for (const Key& k : c.keys) l.Press(k);
    // Running out of keys is the expected end: it shows that the menu came back and is waiting
    // again, with its highlight still on the live screen.
    ASSERT_EQ(l.Call([&] { ListMenu(l.program); }), Outcome::kKeysRanOut);
    EXPECT_TRUE(l.ShowedAtSomeKey(c.shown));
    const State& s = l.state();
    const int highlight = s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kHighlightBack];
    for (int row = 11; row <= 14; ++row)
      EXPECT_EQ(l.p.Attr(row, 41) == highlight, row == c.highlighted) << "row " << row;
  }
}

TEST(ListMenu, ReturnAndEscLeave) {
  for (Key k : {Plain('r'), kEscKey}) {
    ListScene l;
    l.Press(k);
    // Had the menu ignored the key, the outcome would be kKeysRanOut.
    EXPECT_EQ(l.Call([&] { ListMenu(l.program); }), Outcome::kReturned);
  }
}

TEST(TransactionBrowser, WithoutEntriesShowsOnlyTheEndOfFileLineAndF5DoesNothing) {
  ListScene l;
  // F5 is the only key. The browser then waits again and the keys run out, so the rows below are
  // read from the live window.
  l.Press(kF5Key);
  Browse(l);
  EXPECT_EQ(l.Bytes(5, 2, 79), ListHeaderLine(kPayeeHeading));
  EXPECT_EQ(l.Bytes(6, 2, 79), EndOfFileLine());
  for (int row = 7; row <= 20; ++row) EXPECT_TRUE(IsBlank(l.Bytes(row, 2, 79))) << row;
  EXPECT_FALSE(l.ShowedAtSomeKey("Choose Debit Entry"));
  EXPECT_NE(l.Bytes(23).find("<F5> = Edit"), std::string::npos);
}

TEST(TransactionBrowser, ShowsAPageOfEntriesInTheListWindow) {
  ListScene l;
  l.SetChecks(3);
  l.Press(kEscKey);
  Browse(l);
  ExpectGolden("lists/browser_3_entries.txt", ScreenText(l.console.screens.at(0)));
  ExpectGolden("lists/browser_3_entries.attr", ScreenAttrs(l.console.screens.at(0)));
}

TEST(TransactionBrowser, AShortListStaysOnItsOnlyPage) {
  ListScene l;
  l.SetChecks(12);
  // Twelve entries fit on one page, so none of these moves may shift it. The letter and digits go
  // through the month jump, which has to stay on the only page as well.
  const std::vector<Key> moves = {kHomeKey,   kEndKey,    kPgUpKey,  kPgDnKey,
                                  Plain('6'), Plain('C'), Plain('1')};
  for (const Key& k : moves) l.Press(k);
  Browse(l);
  // One screen for the wait before each move, plus one for the wait after the last move.
  ASSERT_EQ(l.console.screens.size(), moves.size() + 1);
  for (const Screen& screen : l.console.screens) {
    std::vector<int> expected = IdsFrom(1, 12);
    // Entries take rows 6-17. The end-of-file line on row 18 and the two blank rows below it read
    // as 0.
    expected.insert(expected.end(), 3, 0);
    EXPECT_EQ(PageIds(screen), expected);
    EXPECT_EQ(screen.Text(18, 2, 79), EndOfFileLine());
  }
}

TEST(TransactionBrowser, PagesMonthJumpsAndKeyCodes) {
  // 40 checks: June 1-28 are entries 1-28, July 1-12 entries 29-40.
  struct Case {
    const char* what;
    std::vector<Key> keys;
    int top;  // the ID No. on row 6 afterwards (ID No. = entry number)
  };
  // The last page starts at 40 - 15 + 1 = 26 and no jump goes past it: July begins at entry 29 but
  // is shown from 26. PgUp from there gives 26 - 15 = 11, PgDn from the first page 1 + 15 = 16.
  // The letters G, I, O and Q share their codes with the second byte of Home, PgUp, End and PgDn,
  // and F7 shares that of A, so the browser treats each pair alike.
  const std::vector<Case> cases = {
      {"opens on the newest entries", {}, 26},
      {"Home", {kHomeKey}, 1},
      {"G acts as Home", {Plain('G')}, 1},
      {"PgUp", {kPgUpKey}, 11},
      {"I acts as PgUp", {Plain('I')}, 11},
      {"PgUp on the first page changes nothing", {kHomeKey, kPgUpKey}, 1},
      {"PgDn", {kHomeKey, kPgDnKey}, 16},
      {"Q acts as PgDn", {kHomeKey, Plain('Q')}, 16},
      {"PgDn on the last page changes nothing", {kPgDnKey}, 26},
      {"End", {kHomeKey, kEndKey}, 26},
      {"O acts as End", {kHomeKey, Plain('O')}, 26},
      {"month 6", {Plain('6')}, 1},
      {"month 7 is among the newest 14: the last page", {Plain('7')}, 26},
      {"month without entries before June: its first later entry", {kEndKey, Plain('3')}, 1},
      {"month after every entry: the last page", {kHomeKey, Plain('9')}, 26},
      {"A is month 10", {kHomeKey, Plain('A')}, 26},
      {"F7 acts as A", {kHomeKey, Extended(key::kF7)}, 26},
      {"a lower-case month key", {kHomeKey, Plain('c')}, 26},
      {"other keys are ignored", {kHomeKey, Plain('x'), Extended(key::kF1)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListScene l;
    l.SetChecks(40);
    for (const Key& k : c.keys) l.Press(k);
    Browse(l);
    // The last screen is the one recorded after all keys of the case were handled, when the
    // browser waited for another.
    EXPECT_EQ(PageIds(l.console.screens.back()), IdsFrom(c.top, c.top + 14));
  }
}

TEST(TransactionBrowser, AMonthJumpFindsTheFirstEntryOfTheMonth) {
  ListScene l;
  l.SetChecks(60, 4);  // April 1-28 (1-28), May 1-28 (29-56), June 1-4 (57-60)
  // May starts at entry 29. The last page would start at 60 - 15 + 1 = 46, so here the month can
  // stand on row 6 without being held back.
  l.Press(Plain('5'));
  Browse(l);
  EXPECT_EQ(PageIds(l.console.screens.back()), IdsFrom(29, 43));
}

TEST(TransactionBrowser, QuestionMarkActsAsF5AndTitleAndFooterComeBack) {
  ListScene l;
  l.SetChecks(3);
  l.Press({Plain('?'), kEscKey});
  Browse(l);
  // The waits are, in order, the browser before "?", the edit choice before Esc, and the browser
  // again. Index 2 below needs the third one.
  ASSERT_GE(l.console.screens.size(), 3u);
  EXPECT_NE(l.console.screens[1].Text(2).find("Choose Debit Entry to Edit"), std::string::npos);
  const Screen& back = l.console.screens[2];
  EXPECT_NE(back.Text(2).find(" List Budget Transactions "), std::string::npos);
  EXPECT_NE(back.Text(23).find("<Page Up>    <Page Down>"), std::string::npos);
}

TEST(TransactionBrowser, MissingDebitsFileIsToldAndTheWindowCloses) {
  ListScene l;
  const Screen before = l.p.screen();
  l.p.RemoveFile(kDebitsFile);
  // Enter answers the notice. The window must then close by itself, as no further key is queued
  // and the outcome has to be kReturned.
  l.Press(kEnterKey);
  int selector = kBrowseSelector;
  ASSERT_EQ(l.Call([&] { ListWindow(l.program, selector, std::string(10, ' ')); }),
            Outcome::kReturned);
  EXPECT_TRUE(ScreenShows(l.console.screens.at(0), "DEBITS.DAT file does not exist!"));
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(l.Bytes(row), before.Text(row)) << row;
}

// The account prompt, reached with "d" in the List menu.
struct PromptCase {
  const char* what;
  std::string typed;
  bool refused;
  const char* title;  // of the listing opened, when accepted
};

TEST(AccountPrompt, AcceptsAnAccountOrBlankAndRefusesTheRest) {
  // The scene has five accounts besides the Expendable account 40, so 6 and 39 fall in the gap and
  // 41 lies beyond it. A deleted account keeps its number and can still be listed. A typed 0 is
  // refused although a blank field is accepted, so the two must not be treated as the same number.
  const std::vector<PromptCase> cases = {
      {"an account", "3", false, "List of all Debits to \"Rent\" Account"},
      {"a deleted account within the count", "4", false, "\"<Deleted>\" Account"},
      {"the Expendable account", "40", false, "\"Expendable\" Account"},
      {"blank: the whole browser", "", false, " List Budget Transactions "},
      {"a typed 0", "0", true, ""},
      {"00", "00", true, ""},
      {"above the count", "6", true, ""},
      {"39", "39", true, ""},
      {"41", "41", true, ""},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.what);
    ListScene l;
    l.SetChecks(2);
    l.Type(c.typed);
    l.Press(kEnterKey);
    // No case can yield -5, so finding it afterwards shows that a refusal left the caller's
    // variable alone.
    int account = -5;
    // The prompt opens the listing itself. Accepted cases run out of keys inside that listing and
    // refused ones at the notice, so neither returns.
    ASSERT_EQ(l.Call([&] { AccountPrompt(l.program, account); }), Outcome::kKeysRanOut);
    const Screen& last = l.console.screens.back();
    if (c.refused) {
      EXPECT_TRUE(ScreenShows(last, "Invalid Data Entry!"));
      EXPECT_EQ(account, -5);
    } else {
      EXPECT_NE(last.Text(2).find(c.title), std::string::npos) << last.Text(2);
      EXPECT_EQ(account, IntegerValue(c.typed));
    }
  }
}

TEST(AccountPrompt, ShowsThePickListAndIsEditedAgainAfterARefusal) {
  ListScene l;
  l.Press(Plain('7'));
  // The first Enter submits 7, which is above the account count, and the second closes the notice.
  // The prompt then waits with no key left, and that wait is the last recorded screen.
  l.Press({kEnterKey, kEnterKey});  // refused; the notice
  ASSERT_EQ(l.Call([&] {
    int account = 0;
    AccountPrompt(l.program, account);
  }),
            Outcome::kKeysRanOut);
  const Screen& first = l.console.screens.at(0);
  ExpectGolden("lists/account_prompt.txt", ScreenText(first));
  const Screen& again = l.console.screens.back();
  EXPECT_FALSE(ScreenShows(again, "Invalid Data Entry!"));
  EXPECT_EQ(again.Text(12, 49, 50), "  ");  // a blank field again
  // The cursor has to be back on the first of the field's two columns, ready for a new number.
  EXPECT_EQ(again.cursor_row(), 12);
  EXPECT_EQ(again.cursor_col(), 49);
}

TEST(AccountPrompt, EscGivesTheScreenBack) {
  ListScene l;
  const Screen before = l.p.screen();
  l.Type("3");
  l.Press(kEscKey);
  int account = 7;
  ASSERT_EQ(l.Call([&] { AccountPrompt(l.program, account); }), Outcome::kReturned);
  // The typed 3 is dropped: Esc leaves the caller's account as it was.
  EXPECT_EQ(account, 7);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(l.Bytes(row), before.Text(row)) << row;
}

}  // namespace
}  // namespace pk::test
