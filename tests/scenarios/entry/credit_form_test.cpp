// The "Enter Deposits and Credits" form on the scripted console: its screen and incomes box,
// the checks of each field, completion and memorizing, deposits with a surplus and with a
// shortfall, and what reaches the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "basic/error.h"
#include "basic/text.h"
#include "budget/entry/entry_forms.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/transaction_record.h"
#include "budget/ui/income_list.h"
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

std::string CrLfFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = std::min(bytes.find("\r\n", start), bytes.size());
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<TransactionRecord> Records(const std::string& data) {
  std::vector<TransactionRecord> records;
  for (size_t at = 0; at + kRecordLength <= data.size(); at += kRecordLength)
    records.push_back(TransactionRecord::Parse(std::string_view(data).substr(at, kRecordLength)));
  return records;
}

// Three incomes: a monthly salary of 1000, a deleted one and unscheduled gifts; June begun.
void SetUpIncomes(State& s) {
  s.Income(1).name = "Salary    ";
  s.Income(1).type = "IM";
  s.Income(1).amount = 1000;
  s.Income(2).name = "<Deleted> ";
  s.Income(2).type = "IM";
  s.Income(3).name = "Gifts     ";
  s.Income(3).type = "IX";
  s.IncomeCount = 3;
  s.ExpendableBalance = 20;
  s.CurrentMonth = 6;
}

struct CreditScene {
  CreditScene() {
    p.Prepare();
    SetUpIncomes(p.state());
  }
  Outcome Open() {
    return p.Call([&] { EnterCredits(p.program()); });
  }
  void Field(std::string_view text) {
    p.Type(text);
    p.Press(kEnter);
  }
  // A deposit typed field by field, saved with F10 on the income field.
  void Deposit(std::string_view date, std::string_view from, std::string_view item,
               std::string_view amount, std::string_view income) {
    for (std::string_view text : {date, from, item, amount}) Field(text);
    p.Type(income);
    p.Press(kF10);
  }
  std::vector<TransactionRecord> Credits() const { return Records(p.ReadFile("credits.dat")); }
  std::vector<TransactionRecord> Debits() const { return Records(p.ReadFile("debits.dat")); }

  ScenarioProgram p;
};

TEST(CreditForm, OpensWithItsFrameLabelsAndTheIncomesBox) {
  CreditScene c;
  EXPECT_EQ(c.Open(), Outcome::kKeysRanOut);  // waiting in the date field
  ExpectGolden("credit_form/open_3_incomes.txt", c.p.RenderText());
  ExpectGolden("credit_form/open_3_incomes.attr", c.p.RenderAttrs());
  EXPECT_EQ(c.p.screen().cursor_row(), 7);
  EXPECT_EQ(c.p.screen().cursor_col(), 49);
}

TEST(CreditForm, IncomesBoxInModesTwoAndFourLeavesTheScreenAsItWas) {
  for (int mode : {2, 4}) {
    CreditScene c;
    c.p.screen().Color(14, 1);
    c.p.screen().Clear();
    const Screen before = c.p.screen();
    ShowIncomeList(c.p.program(), mode);
    for (int row = 1; row <= Screen::kRows; ++row)
      for (int col = 1; col <= Screen::kCols; ++col)
        ASSERT_EQ(c.p.screen().At(row, col), before.At(row, col)) << mode << ":" << row;
  }
}

TEST(CreditForm, EscGivesBackTheWholeScreenAndSavesNothing) {
  CreditScene c;
  c.p.screen().Color(14, 1);
  c.p.screen().Clear();
  c.p.screen().PrintAt(12, 30, "what was here");
  const Screen before = c.p.screen();
  for (std::string_view text : {"", "EMPLOYER", "PAY", "1050"}) c.Field(text);
  c.p.Type("1");
  c.p.Press(kEsc);
  EXPECT_EQ(c.Open(), Outcome::kReturned);
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kCols; ++col)
      ASSERT_EQ(c.p.screen().At(row, col), before.At(row, col)) << row << "," << col;
  EXPECT_TRUE(c.p.ReadFile("credits.dat").empty());
  EXPECT_EQ(c.p.state().CreditIndex.count, 0);
  EXPECT_EQ(c.p.state().ExpendableBalance, 20);
}

struct FieldCase {
  const char* what;
  int field;  // 1 date, 4 amount, 5 income
  std::string typed;
  bool refused;
  std::string stored;  // the credit record's field when accepted
};

TEST(CreditForm, EachFieldIsCheckedAsItIsLeft) {
  const std::vector<FieldCase> cases = {
      {"blank date takes the working date", 1, "", false, "06/15 "},
      {"short date", 1, "6/1", false, "06/01 "},
      {"invalid date", 1, "6/32", true, ""},
      {"per-cent sign in the date", 1, "6%1", true, ""},
      {"next month not begun", 1, "7/1", true, ""},
      {"earlier month closed", 1, "5/1", true, ""},
      {"largest amount", 4, "9999.99", false, "9999.99 "},
      {"amount of 10000", 4, "10000", true, ""},
      {"amount with a per-cent sign", 4, "5%", true, ""},
      {"income number", 5, "3", false, "3 "},
      {"income 0", 5, "0", true, ""},
      {"income above the count", 5, "4", true, ""},
      {"deleted income", 5, "2", true, ""},
  };
  const std::vector<std::string> normal = {"", "EMPLOYER", "PAY", "1000", "1"};
  const std::vector<std::string> fallback = {"6/7", "", "", "3", "1"};
  const std::vector<std::string> fallback_stored = {"06/07 ", "", "", "3       ", "1 "};
  for (const FieldCase& fc : cases) {
    SCOPED_TRACE(fc.what);
    CreditScene c;
    for (int f = 1; f <= 5; ++f) {
      const auto i = static_cast<size_t>(f - 1);
      c.p.Type(f == fc.field ? fc.typed : normal[i]);
      c.p.Press(f == 5 ? kF10 : kEnter);
      if (f == fc.field && fc.refused) {
        c.p.Press(kEnter);  // the notice or message
        c.p.Type(fallback[i]);
        c.p.Press(f == 5 ? kF10 : kEnter);
      }
    }
    c.p.Press(kEsc);
    ASSERT_EQ(c.Open(), Outcome::kReturned);
    const auto records = c.Credits();
    ASSERT_EQ(records.size(), 1u);
    const TransactionRecord& r = records[0];
    const std::string* stored[] = {nullptr, &r.date, nullptr, nullptr, &r.amount, &r.account};
    EXPECT_EQ(*stored[fc.field],
              fc.refused ? fallback_stored[static_cast<size_t>(fc.field - 1)] : fc.stored);
  }
}

TEST(CreditForm, RefusalsShowTheirNotices) {
  struct Notice {
    std::vector<std::string> fields;
    std::string text;
  };
  const std::vector<Notice> notices = {
      {{"7/1"}, "This month has not been begun!"},
      {{"5/1"}, "This month has been closed out!"},
      {{"", "", "", "10000"}, "Invalid Data Entry!"},
      {{"", "", "", "5", "9"}, "Invalid Data Entry!"},
  };
  for (const Notice& n : notices) {
    SCOPED_TRACE(n.text);
    CreditScene c;
    for (const std::string& text : n.fields) c.Field(text);
    EXPECT_EQ(c.Open(), Outcome::kKeysRanOut);
    EXPECT_TRUE(c.p.Shows(n.text));
  }
}

TEST(CreditForm, F10DoesNothingWithoutAnIncomeOrAnAmount) {
  struct Attempt {
    const char* what;
    std::string amount, income;
  };
  const std::vector<Attempt> attempts = {
      {"blank income number", "1000", ""},
      {"zero amount", "0", "1"},
      {"amount below a cent", ".001", "1"},
      {"negative amount", "-5", "1"},
  };
  for (const Attempt& a : attempts) {
    SCOPED_TRACE(a.what);
    CreditScene c;
    c.Deposit("", "EMPLOYER", "PAY", a.amount, a.income);
    c.p.Press(kEsc);
    ASSERT_EQ(c.Open(), Outcome::kReturned);
    EXPECT_TRUE(c.Credits().empty());
    EXPECT_EQ(c.p.state().CreditIndex.count, 0);
    EXPECT_EQ(c.p.state().ExpendableBalance, 20);
  }
}

TEST(CreditForm, DepositsMoveOnlyTheirDifferenceIntoTheExpendableAccount) {
  CreditScene c;
  c.p.state().Account(1).balance = 100;
  c.Deposit("", "EMPLOYER", "PAY", "1000", "1");      // as budgeted
  c.Deposit("6/16", "EMPLOYER", "PAY", "1050", "1");  // a surplus of 50
  c.Deposit("", "EMPLOYER", "PAY", "950", "1");       // a shortfall of 50
  c.Deposit("", "AUNT MAY", "BIRTHDAY", "25", "3");   // unscheduled: all of it
  ASSERT_EQ(c.Open(), Outcome::kKeysRanOut);          // in the next entry
  const auto credits = c.Credits();
  ASSERT_EQ(credits.size(), 4u);
  EXPECT_EQ(credits[0].Bytes(),
            "99++++06/15 EMPLOYER                 PAY               1000    1 ");
  EXPECT_EQ(credits[3].Bytes(),
            "99++++06/16 AUNT MAY                 BIRTHDAY          25      3 ");
  const auto debits = c.Debits();
  ASSERT_EQ(debits.size(), 3u);
  EXPECT_EQ(debits[0].Bytes(),
            "99****06/16 Added to \"Expendable\"    From \"Salary\"      50     + ");
  EXPECT_EQ(debits[1].Bytes(),
            "00****06/16 \"Salary\" Deficit         Debit              50     40");
  EXPECT_EQ(debits[2].Bytes(),
            "99****06/16 Added to \"Expendable\"    From \"Gifts\"       25     + ");
  const State& s = c.p.state();
  EXPECT_EQ(s.ExpendableBalance, 45);
  EXPECT_EQ(s.Account(1).balance, 100);
  // The notations' entries are sorted and saved at once; the credit index waits for the menu.
  EXPECT_EQ(c.p.ReadFile("debits.idx"),
            CrLfFile({"3", "616", "4099", "1", "616", "40", "2", "616", "4099", "3"}));
  ASSERT_EQ(s.CreditIndex.count, 4);
  EXPECT_EQ(s.CreditIndex[2], (IndexEntry{616, 1, 2}));
  EXPECT_EQ(s.CreditIndex[4], (IndexEntry{616, 3, 4}));
  // Fields blank again, the cursor on the date.
  for (int row : {7, 9, 11, 13, 15}) EXPECT_TRUE(IsBlank(c.p.Bytes(row, 49, 73))) << row;
  EXPECT_EQ(c.p.screen().cursor_row(), 7);
}

TEST(CreditForm, F6MemorizesAndTheIncomeFieldRecalls) {
  CreditScene c;
  for (std::string_view text : {"", "EMPLOYER", "", "1000"}) c.Field(text);
  c.p.Type("1");
  c.p.Press(kF6);   // memorized, stays on the field
  c.p.Press(kF10);  // and saved
  c.Field("");      // the next deposit: date only, then straight to the income number
  c.p.Press(kF9);
  c.p.Type("1");
  c.p.Press(kF10);
  c.p.Press(kEsc);
  ASSERT_EQ(c.Open(), Outcome::kReturned);
  const State& s = c.p.state();
  EXPECT_EQ(s.Income(1).memo.payee, FitField("EMPLOYER", 25));
  EXPECT_EQ(s.Income(1).memo.item, std::string(18, ' '));
  EXPECT_EQ(s.Income(1).memo.amount, 1000);
  const auto lines = Lines(c.p.ReadFile("$account.inf"));
  ASSERT_EQ(lines.size(), 144u);
  EXPECT_EQ(lines[117], "\"EMPLOYER                 \"");
  EXPECT_EQ(lines[119], "1000");
  const auto credits = c.Credits();
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[1].Bytes(),
            "99++++06/15 EMPLOYER                                   1000    1 ");
}

TEST(CreditForm, BlankIncomeMemorizesIntoTheSlotKeptInMemoryOnly) {
  CreditScene c;
  const std::string memos = c.p.ReadFile("$account.inf");
  for (std::string_view text : {"", "CASH GIFT", "", "20"}) c.Field(text);
  c.p.Press(kF6);  // on the blank income field
  c.p.Press(kF9);  // stays; nothing to save without an income
  c.p.Press(kEsc);
  ASSERT_EQ(c.Open(), Outcome::kReturned);
  EXPECT_EQ(c.p.ReadFile("$account.inf"), memos);
  EXPECT_EQ(c.p.state().Income(0).memo.payee, FitField("CASH GIFT", 25));

  // Later in the run, a form whose income number is left blank completes from it.
  c.Field("");
  c.p.Press(kF9);
  c.p.Press(kEnter);  // leaves the blank income field
  ASSERT_EQ(c.Open(), Outcome::kKeysRanOut);
  EXPECT_EQ(c.p.Bytes(9, 49, 73), FitField("CASH GIFT", 25));
  EXPECT_EQ(c.p.Bytes(13, 49, 56), "$  20.00");
}

TEST(CreditForm, F8AndF2DoNothing) {
  CreditScene c;
  c.Field("");
  c.p.Type("AB");
  c.p.Press({kF8, kF2});  // still in the From field, the cursor back at its start
  c.p.Type("C");
  c.p.Press(kEnter);
  c.Field("");
  c.Field("5");
  c.p.Type("3");
  c.p.Press(kF10);
  c.p.Press(kEsc);
  ASSERT_EQ(c.Open(), Outcome::kReturned);
  const auto credits = c.Credits();
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_EQ(credits[0].payee, FitField("CB", 25));
  EXPECT_TRUE(IsBlank(credits[0].item));
}

TEST(CreditForm, MissingCreditsFileSavesNothingAndStartsANewEntry) {
  CreditScene c;
  std::filesystem::remove(c.p.dir() / "credits.dat");
  c.Deposit("", "EMPLOYER", "PAY", "1050", "1");
  c.p.Press(kEnter);  // the message
  c.p.Type("6/3");    // lands in the new entry's date field
  ASSERT_EQ(c.Open(), Outcome::kKeysRanOut);
  EXPECT_FALSE(c.p.HasFile("credits.dat"));
  EXPECT_TRUE(c.p.ReadFile("debits.dat").empty());
  EXPECT_EQ(c.p.state().ExpendableBalance, 20);
  EXPECT_EQ(c.p.Bytes(7, 49, 53), "6/3  ");
}

TEST(CreditForm, FullIndexRefusesTheDepositAndChangesNothing) {
  CreditScene c;
  State& s = c.p.state();
  s.CreditIndex.count = kCreditCapacity;
  for (int i = 1; i <= kCreditCapacity; ++i) s.CreditIndex[i] = {601, 1, 1};
  c.Deposit("", "EMPLOYER", "PAY", "1050", "1");
  ASSERT_EQ(c.Open(), Outcome::kKeysRanOut);  // at the message
  EXPECT_TRUE(c.p.Shows("The month index is full!"));
  EXPECT_TRUE(c.p.ReadFile("credits.dat").empty());
  EXPECT_TRUE(c.p.ReadFile("debits.dat").empty());
  EXPECT_EQ(s.ExpendableBalance, 20);
  EXPECT_EQ(s.CreditIndex.count, kCreditCapacity);
}

TEST(CreditForm, PostedDepositReachesTheIndexFileWhenTheFormIsUnwound) {
  CreditScene c;
  c.Deposit("6/20", "EMPLOYER", "PAY", "1000", "1");
  c.Deposit("6/10", "AUNT MAY", "GIFT", "25", "3");
  ASSERT_EQ(c.Open(), Outcome::kKeysRanOut);  // as when the terminal is closed
  EXPECT_EQ(c.p.ReadFile("credits.idx"), CrLfFile({"2", "610", "3", "2", "620", "1", "1"}));
}

// A deposit whose post fails half-way (its balances cannot be written) is taken back whole:
// the notation entry it had put into the debit index must not reach debits.idx when the form
// is unwound, or the index would point at a record that is no longer there.
TEST(CreditForm, FailedDepositLeavesNoIndexEntryBehind) {
  CreditScene c;
  c.Deposit("6/3", "AUNT MAY", "GIFT", "50", "3");  // credit and surplus notation
  c.p.Press(kEsc);
  ASSERT_EQ(c.Open(), Outcome::kReturned);
  const std::string debits_idx = c.p.ReadFile("debits.idx");
  ASSERT_EQ(debits_idx, CrLfFile({"1", "603", "4099", "1"}));

  // A folder in the way of the balances file: the next post cannot save its balances.
  ASSERT_TRUE(c.p.RemoveFile("$account.bal"));
  std::filesystem::create_directory(c.p.dir() / "$account.bal");
  c.Deposit("6/4", "UNCLE BOB", "GIFT", "30", "3");
  EXPECT_THROW(c.Open(), BasicError);
  EXPECT_EQ(c.p.ReadFile("debits.dat").size(), 65u);
  EXPECT_EQ(c.p.ReadFile("credits.dat").size(), 65u);
  EXPECT_EQ(c.p.ReadFile("debits.idx"), debits_idx);
  EXPECT_EQ(c.p.state().DebitIndex.count, 1);
  EXPECT_EQ(c.p.state().CreditIndex.count, 1);
}

// The whole program from a folder with a configured income: a deposit with a surplus and one
// with a shortfall, and every file they touch, byte for byte.
TEST(CreditForm, DepositsFromTheMainMenuWriteEveryFileByteForByte) {
  ScenarioProgram p;
  p.Prepare();
  SetUpIncomes(p.state());
  SaveConfig(p.program().files, p.program().state);
  SaveBalances(p.program().files, p.program().state);
  p.Type("d");
  for (std::string_view text : {"6/20", "EMPLOYER", "PAY", "1050.00"}) {
    p.Type(text);
    p.Press(kEnter);
  }
  p.Type("1");
  p.Press(kF10);
  for (std::string_view text : {"6/5", "EMPLOYER", "PAY", "950"}) {
    p.Type(text);
    p.Press(kEnter);
  }
  p.Type("1");
  p.Press(kF10);
  p.Press(kEsc);
  ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);  // back in the main menu
  EXPECT_EQ(p.ReadFile("credits.dat"),
            "99++++06/20 EMPLOYER                 PAY               1050.00 1 "
            "99++++06/05 EMPLOYER                 PAY               950     1 ");
  EXPECT_EQ(p.ReadFile("debits.dat"),
            "99****06/20 Added to \"Expendable\"    From \"Salary\"      50     + "
            "00****06/05 \"Salary\" Deficit         Debit              50     40");
  EXPECT_EQ(p.ReadFile("debits.idx"), CrLfFile({"2", "605", "40", "2", "620", "4099", "1"}));
  EXPECT_EQ(p.ReadFile("credits.idx"), CrLfFile({"2", "605", "1", "2", "620", "1", "1"}));
  std::vector<std::string> balances(39, "0");
  balances.push_back("20");
  balances.push_back("6");
  EXPECT_EQ(p.ReadFile("$account.bal"), CrLfFile(balances));
}

}  // namespace
}  // namespace pk::test
