// The transfer form: its fields and refusals, the money moved in memory, and the record the
// balances screen posts on save.
#include <gtest/gtest.h>

#include "platform/color_slots.h"
#include "scenarios/balances/balances_household.h"

namespace pk::test {
namespace {

// Drives the balances screen's transfer form with queued keys and checks the money moved, the
// screen and the files written. A test queues its keys first and then calls OpenBalances, which
// uses them up: kReturned means the screen was left, kKeysRanOut that it was still waiting for a
// key. An accepted transfer changes the balances in memory at once, while its debit record and
// index entry wait for the menu's s key. The fixture gives each test a fresh program with March
// begun, and the parameterized classes below build on it.
class Transfer : public ::testing::Test {
 protected:
  void SetUp() override { SetUpHousehold(p, 3); }
  // Keys of one field: every refused text is followed by a key for the notice.
  void Attempts(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
      p.Type(texts[i]);
      p.Press(kEnterKey);
      // The last text is meant to be accepted, so no notice follows it. {"4", "1"} becomes 4,
      // Enter, Enter, 1, Enter, where the second Enter closes the notice about 4. A text accepted
      // or refused unexpectedly shifts the later keys into the wrong field.
      if (i + 1 < texts.size()) p.Press(kEnterKey);
    }
  }
  // Constructed with the fixture, before SetUp fills it. A blank date field takes 03/10 from this
  // date, which lies in the begun month 3 and is therefore accepted.
  ScenarioProgram p{{.date = "03-10-2026"}};
};

TEST_F(Transfer, ToTheExpendableAccountIsSavedAsOneRecordKeyedFromPlus100To) {
  TypeTransfer(p, "", "25", "3", "40");
  p.Type("s");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);

  EXPECT_EQ(p.state().Account(3).balance, 55.0f);
  EXPECT_EQ(p.state().ExpendableBalance, 67.5f);
  ASSERT_EQ(DebitRecords(p).size(), 1u);
  EXPECT_EQ(DebitRecords(p)[0],
            "40****03/10 Transfer to \"Expendable\" From \"Car\"        25      3 ");
  EXPECT_EQ(p.ReadFile("debits.idx"), "1\r\n310\r\n4003\r\n1\r\n");
  const std::string balances = p.ReadFile("$account.bal");
  EXPECT_EQ(balances.substr(0, 21), "10\r\n0\r\n55\r\n0\r\n-15.5\r\n");
  EXPECT_NE(balances.find("\r\n67.5\r\n3\r\n"), std::string::npos);
}

TEST_F(Transfer, ShowsTheNewBalancesInThePopupAtOnce) {
  TypeTransfer(p, "", "25", "3", "1");
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);  // back in the menu, nothing saved yet
  // Rows 9 and 11 hold accounts 1 and 3: 10 + 25 and 80 - 25.
  EXPECT_EQ(p.Bytes(9, 21, 31), "=    $35.00");
  EXPECT_EQ(p.Bytes(11, 21, 31), "=    $55.00");
  EXPECT_EQ(DebitRecords(p).size(), 0u);
  // The form gave its rectangle back: the menu is whole again.
  EXPECT_EQ(p.Bytes(14, 46, 70), "  Save Changes & Exit    ");
  EXPECT_EQ(p.Bytes(12, 46, 70), "  Begin New Month        ");
}

TEST_F(Transfer, FormLayout) {
  p.Type("t");
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_EQ(p.Bytes(9, 52, 66), "Transfer Date: ");
  EXPECT_EQ(p.Bytes(11, 49, 65), "Transfer Amount: ");
  EXPECT_EQ(p.Bytes(13, 49, 66), "Transfer From No. ");
  EXPECT_EQ(p.Bytes(15, 51, 66), "Transfer To No. ");
  // An attribute is the foreground color plus 16 times the background color.
  EXPECT_EQ(p.Attr(9, 52), s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kLabelBack]);
  EXPECT_EQ(p.Attr(8, 46), s.BoxAttr[box_attr::kForm]);
  EXPECT_EQ(p.Attr(11, 67), s.ColorA[color_a::kDesktop] + 16 * s.ColorB[color_b::kNormal]);
  EXPECT_EQ(p.screen().cursor_row(), 9);
  // The cursor waits in the first column of the date field: the label starts at column 52 and is
  // 15 characters long.
  EXPECT_EQ(p.screen().cursor_col(), 67);
  EXPECT_NE(p.Bytes(23).find(" Enter Transfer Information & Press <ENTER> "), std::string::npos);
}

// The last text of each list decides the expected result. Slot 40 is the expendable account, and
// account_key is from + 100 * to, so 1 to 3 gives 301 and 40 to 5 gives 540.
struct AccountCase {
  const char* name;
  std::vector<std::string> from, to;  // attempts; all but the last are refused
  int from_slot, to_slot;
  std::string receiving;
  int account_key;
};

class TransferAccounts : public Transfer, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(TransferAccounts, RefusedNumbersAreAskedAgain) {
  const AccountCase& c = GetParam();
  State& s = p.state();
  s.Account(kAccountSlots).balance = s.ExpendableBalance;
  const auto before = BalancesOf(s);
  p.Type("t");
  p.Press(kEnterKey);
  p.Type("25");
  p.Press(kEnterKey);
  Attempts(c.from);
  Attempts(c.to);
  p.Type("s");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  s.Account(kAccountSlots).balance = s.ExpendableBalance;
  auto expected = before;
  expected[c.from_slot] -= 25;
  expected[c.to_slot] += 25;
  EXPECT_EQ(BalancesOf(s), expected);
  ASSERT_EQ(DebitRecords(p).size(), 1u);
  EXPECT_EQ(DebitRecords(p)[0].substr(0, 2), c.receiving);
  EXPECT_EQ(DebitRecords(p)[0].substr(63, 2), FitField(c.from.back(), 2));
  EXPECT_EQ(s.DebitIndex[1].account_key, c.account_key);
}

INSTANTIATE_TEST_SUITE_P(
    Transfer, TransferAccounts,
    ::testing::Values(AccountCase{"SubAccountRefusedAsFrom", {"4", "1"}, {"3"}, 1, 3, "03", 301},
                      AccountCase{"SubAccountRefusedAsTo", {"1"}, {"4", "5"}, 1, 5, "05", 501},
                      AccountCase{
                          "OutOfRangeRefused", {"0", "6", "99", "2"}, {"1"}, 2, 1, "01", 102},
                      AccountCase{"ExpendableAsFrom", {"40"}, {"5"}, 40, 5, "05", 540},
                      AccountCase{"SameAccountBothWays", {"40"}, {"40"}, 40, 40, "40", 4040},
                      AccountCase{"BlankIsZeroAndRefused", {"  ", "3"}, {"1"}, 3, 1, "01", 103}),
    [](const auto& info) { return std::string(info.param.name); });

// A free slot below AccountCount has its balance dropped when the balances are saved, so money
// moved into it would vanish.
TEST_F(Transfer, FreeSlotIsRefusedSoNoMoneyIsLostOnSave) {
  State& s = p.state();
  s.Account(2).name = std::string(10, ' ');
  s.AccountCount = 4;  // accounts 1, 3, 4 and 5 are named
  TypeTransfer(p, "", "25", "3", "2");
  p.Press(kEnterKey);  // the notice
  p.Type("1");
  p.Press(kEnterKey);
  p.Type("s");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(s.Account(1).balance, 35.0f);
  EXPECT_EQ(s.Account(3).balance, 55.0f);
}

// A transfer whose record cannot be posted on save is taken back: no balance moves without
// its record.
TEST_F(Transfer, WithoutDebitsFileOnSaveIsTakenBack) {
  const std::string balances = p.ReadFile("$account.bal");
  ASSERT_TRUE(p.files().Delete("debits.dat"));
  TypeTransfer(p, "", "25", "3", "40");
  p.Type("s");
  p.Press(kEnterKey);  // "DEBITS.DAT file does not exist!"
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(p.state().Account(3).balance, 80.0f);
  EXPECT_EQ(p.state().ExpendableBalance, 42.5f);
  EXPECT_EQ(p.ReadFile("$account.bal"), balances);
}

// For a refused text, moved is unused, because the test enters 25 next and expects that amount
// instead.
struct AmountCase {
  const char* text;
  bool refused;
  float moved;  // when accepted
};

class TransferAmounts : public Transfer, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(TransferAmounts, OutsideOneCentTo9999Dot99IsRefused) {
  const AmountCase& c = GetParam();
  p.Type("t");
  p.Press(kEnterKey);
  if (c.refused)
    Attempts({c.text, "25"});
  else
    Attempts({c.text});
  Attempts({"3"});
  Attempts({"1"});
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  const float moved = c.refused ? 25.0f : c.moved;
  EXPECT_EQ(p.state().Account(3).balance, 80.0f - moved);
  EXPECT_EQ(p.state().Account(1).balance, 10.0f + moved);
}

INSTANTIATE_TEST_SUITE_P(Transfer, TransferAmounts,
                         ::testing::Values(AmountCase{"0", true, 0}, AmountCase{"10000", true, 0},
                                           AmountCase{"0.001", true, 0}, AmountCase{"-5", true, 0},
                                           AmountCase{"5%", true, 0},
                                           AmountCase{"0.01", false, 0.01f},
                                           AmountCase{"9999.99", false, 9999.99f}));

TEST_F(Transfer, AmountIsShownInTheFieldAsDollars) {
  p.Type("t");
  p.Press(kEnterKey);
  Attempts({"12.5"});
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  // The typed 12.5 is rewritten with two decimals, right-aligned behind the dollar sign across the
  // field's eight columns. The date left blank is likewise filled in.
  EXPECT_EQ(p.Bytes(11, 67, 74), "$  12.50");
  EXPECT_EQ(p.Bytes(9, 67, 71), "03/10");
}

// February lies before the begun month 3, so no new month is needed for it. The date key is 2 *
// 100 + 14 = 214.
TEST_F(Transfer, DateInAnEarlierMonthIsAcceptedAndBecomesTheWorkingDate) {
  TypeTransfer(p, "2/14", "25", "3", "1");
  p.Type("s");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(DebitRecords(p)[0].substr(6, 6), "02/14 ");
  EXPECT_EQ(p.state().WorkingDate, "02/14");
  EXPECT_EQ(p.state().DebitIndex[1].date_key, 214);
}

TEST_F(Transfer, DateInALaterMonthIsRefusedWithAMessage) {
  p.Type("t4/1");
  p.Press(kEnterKey);
  // Read after the keys are queued, so the difference covers OpenBalances alone. The keys end at
  // the message, so no later wait adds to it.
  const long clock_before = p.console().clock_ms();
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_TRUE(p.Shows("This month has not been begun!"));
  EXPECT_EQ(p.console().clock_ms() - clock_before, 1000);  // the pause before the message
}

// If the refused date were kept, the blank entry would reuse 04/01 and be refused again, and the
// remaining keys would land in the wrong fields.
TEST_F(Transfer, RefusedLaterDateDoesNotBecomeTheWorkingDate) {
  p.Type("t4/1");
  p.Press({kEnterKey, kEnterKey});  // refused; the message
  Attempts({""});                   // blank: the working date
  Attempts({"25"});
  Attempts({"3"});
  Attempts({"1"});
  p.Type("s");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(DebitRecords(p)[0].substr(6, 6), "03/10 ");
  EXPECT_EQ(p.state().WorkingDate, "03/10");
}

class TransferInvalidDates : public Transfer, public ::testing::WithParamInterface<const char*> {};

// The 3/5 that follows is accepted as a date only if the form stayed on that field after the
// refusal. The record then carries it padded to 03/05.
TEST_P(TransferInvalidDates, AreRefusedAndAskedAgain) {
  p.Type("t");
  Attempts({GetParam(), "3/5"});
  Attempts({"25"});
  Attempts({"3"});
  Attempts({"1"});
  p.Type("s");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(DebitRecords(p)[0].substr(6, 6), "03/05 ");
}

// 13/01 and 3/32 are out of range, while 1225 and 3%1 have no slash between month and day.
INSTANTIATE_TEST_SUITE_P(Transfer, TransferInvalidDates,
                         ::testing::Values("13/01", "3/32", "1225", "3%1"));

struct EscCase {
  const char* name;
  int fields_done;  // fields accepted before Esc
};

class TransferEsc : public Transfer, public ::testing::WithParamInterface<EscCase> {};

TEST_P(TransferEsc, LeavesWithoutATransferAndAllowsAnotherOne) {
  const std::vector<std::string> fields = {"2/20", "25", "3", "1"};
  p.Type("t");
  for (int i = 0; i < GetParam().fields_done; ++i) Attempts({fields[i]});
  p.Press(kEscKey);
  TypeTransfer(p, "", "5", "1", "3");  // the pending flag stayed 0: a transfer can still be made
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.state().Account(1).balance, 5.0f);
  EXPECT_EQ(p.state().Account(3).balance, 85.0f);
  EXPECT_EQ(p.state().WorkingDate, GetParam().fields_done > 0 ? "02/20" : "03/10");
}

INSTANTIATE_TEST_SUITE_P(Transfer, TransferEsc,
                         ::testing::Values(EscCase{"InDate", 0}, EscCase{"InAmount", 1},
                                           EscCase{"InFrom", 2}, EscCase{"InTo", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets up its own program instead of using the fixture, because the pop-up needs enough accounts
// to have another page.
TEST(TransferPaging, F2InAFieldPagesThePopupAndEditsTheFieldAgain) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 3, NumberedAccounts(25));
  p.Type("t");
  p.Press(kF2Key);
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_EQ(p.Bytes(2, 4, 20), "  6 - Acct 6     ");
  EXPECT_EQ(p.screen().cursor_row(), 9);  // still on the date
  EXPECT_NE(p.Bytes(23).find(" Enter Info & Press <ENTER> "), std::string::npos);
}

}  // namespace
}  // namespace pk::test
