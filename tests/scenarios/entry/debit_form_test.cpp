// The "Enter Checks and Debits" form on the scripted console: its screen, the checks of each
// field, completion, F8 numbering, memorizing, saving, and what reaches the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "basic/error.h"
#include "basic/text.h"
#include "budget/entry/entry_forms.h"
#include "budget/files/balances_file.h"
#include "budget/files/transaction_record.h"
#include "budget/shell/shell.h"
#include "platform/color_slots.h"
#include "scenarios/entry/form_scene.h"
#include "support/harness.h"

namespace pk::test {
namespace {

// Five accounts (2 an "EX" sub-account, 4 deleted), or `accounts` numbered ones.
struct DebitScene : FormScene {
  explicit DebitScene(int accounts = 5) : FormScene(EnterDebits, accounts) {}
  void Entry(std::string_view id, std::string_view date, std::string_view payee,
             std::string_view item, std::string_view amount, std::string_view account) {
    Save({id, date, payee, item, amount, account});
  }
};

TEST(DebitForm, OpensWithItsFrameLabelsAndTheBalancesPopup) {
  DebitScene d;
  EXPECT_EQ(d.Open(), Outcome::kKeysRanOut);  // waiting in the ID No. field
  ExpectGolden("debit_form/open_5_accounts.txt", d.p.RenderText());
  ExpectGolden("debit_form/open_5_accounts.attr", d.p.RenderAttrs());
  EXPECT_EQ(d.p.screen().cursor_row(), 7);
  EXPECT_EQ(d.p.screen().cursor_col(), 51);
}

TEST(DebitForm, NoMonthBegunRefusesEveryDate) {
  DebitScene d;
  d.p.state().CurrentMonth = 0;
  d.Field("1");
  d.Field("");
  EXPECT_EQ(d.Open(), Outcome::kKeysRanOut);
  EXPECT_TRUE(d.p.Shows("This month has not been begun!"));
}

TEST(DebitForm, TypedDateBecomesTheWorkingDateAndARefusedOneDoesNot) {
  DebitScene d;
  d.Entry("1", "6/3", "A", "", "10", "1");
  d.Field("2");
  d.Field("7/1");     // refused: not the working date
  d.p.Press(kEnter);  // the message
  d.Field("");        // takes 06/03
  for (std::string_view text : {"B", "", "11"}) d.Field(text);
  d.p.Type("1");
  d.p.Press(kF10);
  d.p.Press(kEsc);
  ASSERT_EQ(d.Open(), Outcome::kReturned);
  const auto records = d.Debits();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].date, "06/03 ");
  EXPECT_EQ(records[1].date, "06/03 ");
  EXPECT_EQ(d.p.state().WorkingDate, "06/03");
}

TEST(DebitForm, F8NumbersTheNextEntry) {
  struct Numbering {
    std::string first_id;  // nullopt-like: "F8" presses F8 in the first entry too
    std::string second_id;
  };
  const std::vector<Numbering> table = {
      {"124", "125 "}, {"9999", "0000"}, {"", "...."}, {"A12", "...."}, {"F8", "...."}};
  for (const Numbering& n : table) {
    SCOPED_TRACE(n.first_id);
    DebitScene d;
    if (n.first_id == "F8") {
      d.p.Press(kF8);
    } else {
      d.Field(n.first_id);
    }
    for (std::string_view text : {"", "A", "", "10"}) d.Field(text);
    d.p.Type("1");
    d.p.Press(kF10);
    d.p.Press(kF8);  // the second entry's ID, and on to the date
    for (std::string_view text : {"", "B", "", "11"}) d.Field(text);
    d.p.Type("1");
    d.p.Press(kF10);
    d.p.Press(kEsc);
    ASSERT_EQ(d.Open(), Outcome::kReturned);
    const auto records = d.Debits();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].id, n.second_id);
  }
}

TEST(DebitForm, F10SavesNothingBelowOneCent) {
  for (std::string amount : {"", "0", "-5", ".004"}) {
    SCOPED_TRACE(amount);
    DebitScene d;
    for (std::string_view text : {"1", "", "PAYEE", "ITEM"}) d.Field(text);
    d.Field(amount);
    d.p.Type("1");
    d.p.Press(kF10);
    d.p.Press(kEsc);
    ASSERT_EQ(d.Open(), Outcome::kReturned);
    EXPECT_TRUE(d.Debits().empty());
    EXPECT_EQ(d.p.state().DebitIndex.count, 0);
    EXPECT_EQ(d.p.state().Account(1).balance, 100);
  }
}

TEST(DebitForm, SavedEntryIsPostedAndANewEntryStarts) {
  DebitScene d;
  d.Entry("101", "6/2", "corner shop", "milk", "12.5", "1");
  d.Entry("", "", "", "", "4.25", "2");       // an "EX" sub-account
  ASSERT_EQ(d.Open(), Outcome::kKeysRanOut);  // in the ID field of the third entry
  const auto records = d.Debits();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Bytes(),
            std::string("00101 06/02 CORNER SHOP              MILK              12.5    1 "));
  // The blank date took the working date, which the first entry's typed date had set.
  EXPECT_EQ(records[1].Bytes(), "00....06/02 " + std::string(25 + 18, ' ') + "4.25    2 ");
  const State& s = d.p.state();
  EXPECT_EQ(s.Account(1).balance, 87.5f);
  EXPECT_EQ(s.Account(2).balance, 50);
  EXPECT_EQ(s.ExpendableBalance, 15.75f);
  ASSERT_EQ(s.DebitIndex.count, 2);
  EXPECT_EQ(s.DebitIndex[1], (IndexEntry{602, 1, 1}));
  EXPECT_EQ(s.DebitIndex[2], (IndexEntry{602, 2, 2}));
  // The pop-up shows the new balances; the fields are blank again, the cursor on ID No.
  EXPECT_EQ(d.p.Bytes(9, 4, 32), "  1 - Groceries  =    $87.50 ");
  EXPECT_EQ(d.p.Bytes(10, 4, 32), "  2 - Fun Money  =    $50.00*");
  EXPECT_EQ(d.p.Bytes(15, 5, 31), "40 - Expendable =    $15.75");
  for (int row : {7, 9, 11, 13, 15, 17}) EXPECT_TRUE(IsBlank(d.p.Bytes(row, 51, 75))) << row;
  EXPECT_EQ(d.p.screen().cursor_row(), 7);
}

TEST(DebitForm, LeavingTheAccountCompletesFromItsMemorizedEntry) {
  DebitScene d;
  // F9 from the ID No. jumps to the account; the date comes from the working date.
  d.Field("1");
  d.p.Press(kF9);
  d.p.Type("5");
  d.p.Press(kUp);  // leaves the account field: payee, item, amount still blank
  d.p.Press(kF9);
  d.p.Press(kF10);
  d.p.Press(kEsc);
  d.p.state().Account(5).memo.payee = FitField("POWER COMPANY", 25);
  d.p.state().Account(5).memo.item = FitField("ELECTRIC", 18);
  d.p.state().Account(5).memo.amount = 61.5f;
  ASSERT_EQ(d.Open(), Outcome::kReturned);
  const auto records = d.Debits();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Bytes(),
            std::string("001   06/15 POWER COMPANY            ELECTRIC          61.5    5 "));
}

TEST(DebitForm, F6MemorizesTheEntryForItsAccount) {
  DebitScene d;
  for (std::string_view text : {"1", "", "RENT", "", "450"}) d.Field(text);
  d.p.Type("5");
  d.p.Press(kF6);   // memorized; stays on the account field
  d.p.Press(kF10);  // and this entry is saved as well
  d.Field("2");
  d.Field("");
  d.p.Press(kF9);
  d.p.Type("5");
  d.p.Press(kF10);
  d.p.Press(kEsc);
  ASSERT_EQ(d.Open(), Outcome::kReturned);
  EXPECT_EQ(d.p.console().clock_ms(), 0);  // keys were waiting: the notice did not hold them up
  const State& s = d.p.state();
  EXPECT_EQ(s.Account(5).memo.payee, FitField("RENT", 25));
  EXPECT_EQ(s.Account(5).memo.item, std::string(18, ' '));
  EXPECT_EQ(s.Account(5).memo.amount, 450);
  const std::string memos = d.p.ReadFile("$account.inf");
  EXPECT_NE(memos.find("\"RENT                     \"\r\n\"                  \"\r\n450\r\n"),
            std::string::npos);
  const auto records = d.Debits();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].payee, FitField("RENT", 25));
  EXPECT_EQ(records[1].amount, "450     ");
}

TEST(DebitForm, F6WithoutAnAccountOfItsOwnMemorizesNothing) {
  for (std::string account : {"40", ""}) {
    SCOPED_TRACE(account);
    DebitScene d;
    const std::string memos = d.p.ReadFile("$account.inf");
    for (std::string_view text : {"1", "", "CASH", "", "5"}) d.Field(text);
    d.p.Type(account);
    d.p.Press(kF6);
    d.p.Press(kEsc);
    ASSERT_EQ(d.Open(), Outcome::kReturned);
    EXPECT_EQ(d.p.ReadFile("$account.inf"), memos);
    EXPECT_EQ(d.p.console().clock_ms(), 0);
  }
}

TEST(DebitForm, F6ShowsTheMemorizedNotice) {
  DebitScene d;
  for (std::string_view text : {"1", "", "RENT", "", "450"}) d.Field(text);
  d.p.Type("5");
  d.p.Press(kF6);
  ASSERT_EQ(d.Open(), Outcome::kKeysRanOut);
  EXPECT_EQ(d.p.console().clock_ms(), 1000);  // the notice's second
  EXPECT_FALSE(d.p.Shows("Memorized!"));      // and gone again
}

TEST(DebitForm, F2PagesThePopupWithMoreThanTwentyAccounts) {
  DebitScene d(25);
  ASSERT_EQ(d.Open(), Outcome::kKeysRanOut);
  EXPECT_EQ(d.p.Bytes(1, 9, 28), "[ Account Balances ]");
  EXPECT_EQ(d.p.Bytes(2, 4, 32), "  1 - Account1   =     $1.00 ");
  EXPECT_EQ(d.p.Bytes(21, 4, 32), " 20 - Account20  =    $20.00 ");
  EXPECT_EQ(d.p.Bytes(22, 5, 32), "-------<F2> for more--------");
  EXPECT_EQ(d.p.Bytes(23, 5, 31), "40 - Expendable =    $20.00");

  DebitScene paged(25);
  paged.p.state().Account(3).type = "EX";
  paged.p.Type("12");
  paged.p.Press(kF2);  // not checked: the ID typed so far stays in the field
  ASSERT_EQ(paged.Open(), Outcome::kKeysRanOut);
  EXPECT_EQ(paged.p.Bytes(2, 4, 32), "  6 - Account6   =     $6.00 ");
  EXPECT_EQ(paged.p.Bytes(21, 4, 32), " 25 - Account25  =    $25.00 ");
  EXPECT_EQ(paged.p.Bytes(7, 51, 54), "12  ");

  DebitScene back(25);
  back.p.state().Account(3).type = "EX";
  back.p.Press({kF2, kF2});
  ASSERT_EQ(back.Open(), Outcome::kKeysRanOut);
  EXPECT_EQ(back.p.Bytes(2, 4, 32), "  1 - Account1   =     $1.00 ");
  EXPECT_EQ(back.p.Bytes(4, 4, 32), "  3 - Account3   =     $3.00*");
}

TEST(DebitForm, PageOfTheStarWipesTheOldStar) {
  DebitScene d(25);
  d.p.state().Account(1).type = "EX";  // starred on the first page only
  d.p.Press(kF2);
  ASSERT_EQ(d.Open(), Outcome::kKeysRanOut);
  EXPECT_EQ(d.p.Bytes(2, 32, 32), " ");
}

TEST(DebitForm, TitleAndFooterMoveRightWhenThePopupReachesThem) {
  struct Lines {
    int accounts;
    std::string title, footer;  // where they stand, as the bytes of rows 2 and 23
  };
  const std::string fill(1, static_cast<char>(176));
  auto padded = [&](std::string text, size_t width) {
    while (text.size() < width) text = fill + text + fill;
    return text;
  };
  std::string full_title = padded(" Enter Checks and Debits ", 78);
  if (full_title.size() > 78) full_title.erase(0, 1);
  const std::string full_footer =
      padded(" <F10> = Save Entry   <ESC> = Exit (Without Saving) ", 78).substr(0, 78);
  const std::string right_title = padded(" Enter Checks and Debits ", 44);
  const std::string right_footer =
      fill + fill + fill + padded(" <F10> = Save Entry    <ESC> = Exit ", 39) + fill + fill;
  {
    DebitScene d(16);
    ASSERT_EQ(d.Open(), Outcome::kKeysRanOut);
    EXPECT_EQ(d.p.Bytes(2, 2, 79), full_title);
    EXPECT_EQ(d.p.Bytes(23, 2, 79), full_footer);
  }
  {
    DebitScene d(17);
    ASSERT_EQ(d.Open(), Outcome::kKeysRanOut);
    EXPECT_EQ(d.p.Bytes(2, 35, 34 + static_cast<int>(right_title.size())), right_title);
    EXPECT_EQ(d.p.Bytes(23, 2, 79), full_footer);
    EXPECT_EQ(d.p.Bytes(2, 3, 34).substr(6, 20), "[ Account Balances ]");
  }
  {
    DebitScene d(18);
    ASSERT_EQ(d.Open(), Outcome::kKeysRanOut);
    EXPECT_EQ(d.p.Bytes(2, 35, 34 + static_cast<int>(right_title.size())), right_title);
    EXPECT_EQ(d.p.Bytes(23, 35, 34 + static_cast<int>(right_footer.size())), right_footer);
  }
}

TEST(DebitForm, NormalReturnLeavesTheIndexFileToTheMainMenu) {
  DebitScene d;
  d.Entry("1", "", "PAYEE", "", "10", "1");
  d.p.Press(kEsc);
  ASSERT_EQ(d.Open(), Outcome::kReturned);
  EXPECT_EQ(d.p.ReadFile("debits.idx"), "0\r\n");
  EXPECT_EQ(d.p.state().DebitIndex.count, 1);
}

// A folder where June has been begun, for scenarios that run the whole program.
void BeginJune(ScenarioProgram& p) {
  p.Prepare();
  p.state().CurrentMonth = 6;
  SaveBalances(p.program().files, p.program().state);
}

// Two checks typed in the debit form chosen from the main menu, the later date first.
void TwoChecksFromTheMainMenu(ScriptedConsole& console) {
  console.Type("c");
  for (std::string_view text : {"1", "6/20", "LATER", "", "10", "1"}) {
    console.Type(text);
    console.Press(kEnter);
  }
  console.Press(kF10);
  for (std::string_view text : {"2", "6/10", "EARLIER", "", "20", "1"}) {
    console.Type(text);
    console.Press(kEnter);
  }
  console.Press(kF10);
}

const char* const kTwoChecksIndex = "2\r\n610\r\n1\r\n2\r\n620\r\n1\r\n1\r\n";

TEST(DebitForm, MainMenuSortsAndSavesTheIndexAfterTheForm) {
  ScenarioProgram p;
  BeginJune(p);
  TwoChecksFromTheMainMenu(p.console());
  p.Press(kEsc);
  ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);  // back in the rebuilt main menu
  EXPECT_EQ(p.ReadFile("debits.idx"), kTwoChecksIndex);
  // The menu was rebuilt with its first item highlighted.
  const auto at = p.Bytes(9).find("Checks & Debits Entry");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(p.Attr(9, static_cast<int>(at) + 1),
            p.state().ColorC[color_c::kBright] + 16 * p.state().ColorA[color_a::kHighlightBack]);
}

// A console whose keys end in something else than the end of a test script: what the
// terminal console raises when the terminal is closed (ProgramEnd), or an error.
class InterruptingConsole : public ScriptedConsole {
 public:
  std::function<void(InterruptingConsole&)> when_keys_run_out;
  Key GetKey() override {
    if (keys_left() == 0 && when_keys_run_out) std::exchange(when_keys_run_out, nullptr)(*this);
    return ScriptedConsole::GetKey();
  }
};

TEST(DebitForm, TerminalClosedInTheFormKeepsThePostedEntries) {
  ScenarioProgram p;
  BeginJune(p);
  InterruptingConsole console;
  console.when_keys_run_out = [](InterruptingConsole&) { throw ProgramEnd(0); };
  TwoChecksFromTheMainMenu(console);
  Program program(p.screen(), console, p.files(), p.devices());
  EXPECT_EQ(RunBudgetProgram(program), 0);
  EXPECT_EQ(p.ReadFile("debits.idx"), kTwoChecksIndex);
}

TEST(DebitForm, ErrorThatRestartsTheProgramFromTheFormKeepsThePostedEntries) {
  ScenarioProgram p;
  BeginJune(p);
  InterruptingConsole console;
  console.when_keys_run_out = [](InterruptingConsole& c) {
    c.Press(kEnter);  // for the error box
    throw BasicError(err::kDeviceIo);
  };
  TwoChecksFromTheMainMenu(console);
  Program program(p.screen(), console, p.files(), p.devices());
  EXPECT_THROW(RunBudgetProgram(program), ScriptEnd);  // in the main menu after the restart
  EXPECT_EQ(p.ReadFile("debits.idx"), kTwoChecksIndex);
  // The restart loaded them back.
  EXPECT_EQ(program.state.DebitIndex.count, 2);
  EXPECT_EQ(program.state.DebitIndex[1], (IndexEntry{610, 1, 2}));
}

}  // namespace
}  // namespace pk::test
