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
#include "support/harness.h"

namespace pk::test {
namespace {

const Key kEnter = Plain(key::kEnter);
const Key kEsc = Plain(key::kEsc);
const Key kF2 = Extended(key::kF2);
const Key kF6 = Extended(key::kF6);
const Key kF8 = Extended(key::kF8);
const Key kF9 = Extended(key::kF9);
const Key kF10 = Extended(key::kF10);
const Key kUp = Extended(key::kUp);

std::vector<TransactionRecord> Records(const std::string& data) {
  std::vector<TransactionRecord> records;
  for (size_t at = 0; at + kRecordLength <= data.size(); at += kRecordLength)
    records.push_back(TransactionRecord::Parse(std::string_view(data).substr(at, kRecordLength)));
  return records;
}

// Five accounts (2 an "EX" sub-account, 4 deleted), June begun, the system date 06/15.
struct DebitScene {
  explicit DebitScene(int accounts = 5) {
    p.Prepare();
    State& s = p.state();
    for (int i = 1; i <= 39; ++i) {
      s.Account(i).name = std::string(10, ' ');
      s.Account(i).type = "EV";
    }
    if (accounts == 5) {
      s.Account(1).name = "Groceries ";
      s.Account(2).name = "Fun Money ";
      s.Account(2).type = "EX";
      s.Account(3).name = "Rent      ";
      s.Account(3).type = "EF";
      s.Account(4).name = "<Deleted> ";
      s.Account(5).name = "Utilities ";
      s.Account(1).balance = 100;
      s.Account(2).balance = 50;
      s.Account(3).balance = 500;
      s.Account(5).balance = 80;
    } else {
      for (int i = 1; i <= accounts; ++i) {
        s.Account(i).name = FitField("Account" + std::to_string(i), 10);
        s.Account(i).balance = static_cast<float>(i);
      }
    }
    s.AccountCount = static_cast<int16_t>(accounts);
    s.ExpendableBalance = 20;
    s.CurrentMonth = 6;
  }

  Outcome Open() {
    return p.Call([&] { EnterDebits(p.program()); });
  }
  // A field's text followed by Enter.
  void Field(std::string_view text) {
    p.Type(text);
    p.Press(kEnter);
  }
  // A whole entry typed field by field, saved with F10 on the account field.
  void Entry(std::string_view id, std::string_view date, std::string_view payee,
             std::string_view item, std::string_view amount, std::string_view account) {
    for (std::string_view text : {id, date, payee, item, amount}) Field(text);
    p.Type(account);
    p.Press(kF10);
  }
  std::vector<TransactionRecord> Debits() const { return Records(p.ReadFile("debits.dat")); }

  ScenarioProgram p;
};

TEST(DebitForm, OpensWithItsFrameLabelsAndTheBalancesPopup) {
  DebitScene d;
  EXPECT_EQ(d.Open(), Outcome::kKeysRanOut);  // waiting in the ID No. field
  ExpectGolden("debit_form/open_5_accounts.txt", d.p.RenderText());
  ExpectGolden("debit_form/open_5_accounts.attr", d.p.RenderAttrs());
  EXPECT_EQ(d.p.screen().cursor_row(), 7);
  EXPECT_EQ(d.p.screen().cursor_col(), 51);
}

TEST(DebitForm, EscGivesBackTheWholeScreenAndSavesNothing) {
  DebitScene d;
  d.p.screen().Color(14, 1);
  d.p.screen().Clear();
  d.p.screen().PrintAt(12, 30, "what was here");
  const Screen before = d.p.screen();
  const auto files_before = d.p.FileNames();
  const std::string debits_before = d.p.ReadFile("debits.dat");
  for (std::string_view text : {"12", "", "PAYEE", "ITEM", "25"}) d.Field(text);
  d.p.Press(kEsc);
  EXPECT_EQ(d.Open(), Outcome::kReturned);
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kCols; ++col)
      ASSERT_EQ(d.p.screen().At(row, col), before.At(row, col)) << row << "," << col;
  EXPECT_EQ(d.p.ReadFile("debits.dat"), debits_before);
  EXPECT_EQ(d.p.FileNames(), files_before);
  EXPECT_EQ(d.p.state().DebitIndex.count, 0);
}

// One field of an otherwise ordinary entry is typed as `keys`; a refused field is answered by
// a key for the notice and then the fallback text. The saved record shows which happened.
struct FieldCase {
  const char* what;
  int field;  // 1 ID No., 2 date, 5 amount, 6 account
  std::string typed;
  bool refused;
  std::string stored;  // the record's field when accepted
};

TEST(DebitForm, EachFieldIsCheckedAsItIsLeft) {
  const std::vector<FieldCase> cases = {
      {"blank ID", 1, "", false, "...."},
      {"ID after a blank is left-justified", 1, " 12", false, "12  "},
      {"ID beginning with a letter", 1, "A12", false, "A12 "},
      {"ID with a tab: the tab is not stored", 1, "1\t", false, "1   "},
      {"ID of a removed entry (x forced to X)", 1, "x1", true, ""},
      {"ID of a program record *", 1, "*1", true, ""},
      {"ID of a program record +", 1, "+1", true, ""},
      {"ID of a program record -", 1, "-1", true, ""},
      {"blank date takes the working date", 2, "", false, "06/15 "},
      {"short date", 2, "6/1", false, "06/01 "},
      {"any separator", 2, "6.3", false, "06/03 "},
      {"month 13", 2, "13/1", true, ""},
      {"day 32", 2, "6/32", true, ""},
      {"digits only", 2, "0601", true, ""},
      {"per-cent sign in the date", 2, "6%1", true, ""},
      {"next month not begun", 2, "7/1", true, ""},
      {"earlier month closed", 2, "5/31", true, ""},
      {"largest amount", 5, "9999.99", false, "9999.99 "},
      {"amount of 10000", 5, "10000", true, ""},
      {"amount with a per-cent sign", 5, "5%", true, ""},
      {"account number", 6, "1", false, "1 "},
      {"account 0", 6, "0", true, ""},
      {"account 00", 6, "00", true, ""},
      {"blank account with an amount", 6, "", false, "40"},
      {"Expendable account with fewer accounts", 6, "40", false, "40"},
      {"account above the count", 6, "6", true, ""},
      {"deleted account", 6, "4", true, ""},
  };
  const std::vector<std::string> normal = {"100", "", "PAYEE", "ITEM", "10", "3"};
  const std::vector<std::string> fallback = {"7", "6/7", "", "", "3", "5"};
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    DebitScene d;
    for (int f = 1; f <= 6; ++f) {
      const auto i = static_cast<size_t>(f - 1);
      std::string text = f == c.field ? c.typed : normal[i];
      d.p.Type(text);
      d.p.Press(f == 6 ? kF10 : kEnter);
      if (f == c.field && c.refused) {
        d.p.Press(kEnter);  // the notice or message
        d.p.Type(fallback[i]);
        d.p.Press(f == 6 ? kF10 : kEnter);
      }
    }
    d.p.Press(kEsc);
    ASSERT_EQ(d.Open(), Outcome::kReturned);
    const auto records = d.Debits();
    ASSERT_EQ(records.size(), 1u);
    const TransactionRecord& r = records[0];
    const std::string* stored[] = {nullptr, &r.id,     &r.date,   nullptr,
                                   nullptr, &r.amount, &r.account};
    const std::string expected =
        c.refused ? FitField(c.field == 2 ? "06/07" : fallback[static_cast<size_t>(c.field - 1)],
                             stored[c.field]->size())
                  : c.stored;
    EXPECT_EQ(*stored[c.field], expected);
  }
}

TEST(DebitForm, RefusalsShowTheirNotices) {
  struct Notice {
    std::vector<std::string> fields;  // typed, each followed by Enter
    std::string text;
    long paused_ms;
  };
  const std::vector<Notice> notices = {
      {{"*"}, "Invalid Data Entry!", 0},
      {{"1", "7/1"}, "This month has not been begun!", 1000},
      {{"1", "5/1"}, "This month has been closed out!", 1000},
      {{"1", "", "", "", "10000"}, "Invalid Data Entry!", 0},
      {{"1", "", "", "", "", ""}, "Invalid Data Entry!", 0},  // blank account and amount
  };
  for (const Notice& n : notices) {
    SCOPED_TRACE(n.text);
    DebitScene d;
    for (const std::string& text : n.fields) d.Field(text);
    EXPECT_EQ(d.Open(), Outcome::kKeysRanOut);  // waiting for the key that closes it
    EXPECT_TRUE(d.p.Shows(n.text));
    EXPECT_EQ(d.p.console().clock_ms(), n.paused_ms);
  }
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

TEST(DebitForm, MissingDebitsFileSavesNothingAndStartsANewEntry) {
  DebitScene d;
  std::filesystem::remove(d.p.dir() / "debits.dat");
  d.Entry("1", "", "PAYEE", "", "10", "1");
  d.p.Press(kEnter);  // the message
  d.p.Type("NEXT");   // lands in the new entry's ID field
  ASSERT_EQ(d.Open(), Outcome::kKeysRanOut);
  EXPECT_FALSE(d.p.HasFile("debits.dat"));
  EXPECT_EQ(d.p.state().Account(1).balance, 100);
  EXPECT_EQ(d.p.state().DebitIndex.count, 0);
  EXPECT_EQ(d.p.Bytes(7, 51, 54), "NEXT");
  EXPECT_TRUE(IsBlank(d.p.Bytes(11, 51, 75)));
}

TEST(DebitForm, FullIndexRefusesThePostAndChangesNothing) {
  DebitScene d;
  State& s = d.p.state();
  s.DebitIndex.count = kDebitCapacity;
  for (int i = 1; i <= kDebitCapacity; ++i) s.DebitIndex[i] = {601, 1, 1};
  d.Entry("1", "", "PAYEE", "", "10", "1");
  ASSERT_EQ(d.Open(), Outcome::kKeysRanOut);  // at the message
  EXPECT_TRUE(d.p.Shows("The month index is full!"));
  EXPECT_TRUE(d.p.ReadFile("debits.dat").empty());
  EXPECT_EQ(s.Account(1).balance, 100);
  EXPECT_EQ(s.DebitIndex.count, kDebitCapacity);
}

// Nothing posted is lost: the index on disk holds every entry F10 posted, however the form ends.
TEST(DebitForm, PostedEntryReachesTheIndexFileWhenTheFormIsUnwound) {
  DebitScene d;
  d.Entry("1", "6/20", "LATER", "", "10", "1");
  d.Entry("2", "6/10", "EARLIER", "", "20", "3");
  // The keys run out in the form, as when the terminal is closed while it waits for a key.
  ASSERT_EQ(d.Open(), Outcome::kKeysRanOut);
  EXPECT_EQ(d.p.ReadFile("debits.idx"), "2\r\n610\r\n3\r\n2\r\n620\r\n1\r\n1\r\n");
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
