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
#include "scenarios/entry/form_scene.h"
#include "support/harness.h"

namespace pk::test {
namespace {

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

struct CreditScene : FormScene {
  CreditScene() : FormScene(EnterCredits) {}
  // A deposit typed field by field, saved with F10 on the income field.
  void Deposit(std::string_view date, std::string_view from, std::string_view item,
               std::string_view amount, std::string_view income) {
    Save({date, from, item, amount, income});
  }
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
