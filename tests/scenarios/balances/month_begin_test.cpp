// Begin New Month on the balances screen: its refusals, the confirmation, the apportioning in
// memory, and the marker, notations and balances written on save.
#include <gtest/gtest.h>

#include "basic/numbers.h"
#include "budget/balances/begin_new_month.h"
#include "platform/color_slots.h"
#include "scenarios/balances/balances_household.h"

namespace pk::test {
namespace {

std::string Balances(const std::vector<std::string>& first_five, const std::string& expendable,
                     const std::string& month) {
  std::vector<std::string> lines = first_five;
  lines.resize(39, "0");
  lines.push_back(expendable);
  lines.push_back(month);
  return CrLfLines(lines);
}

// A new month, then a transfer in it: the files hold exactly the marker, one notation per
// non-zero balance, the transfer, the sorted index and the apportioned balances.
TEST(MonthBegin, BeginMarchThenTransferWritesRecordsIndexAndBalancesByteForByte) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 2);
  p.Type("bys");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  TypeTransfer(p, "", "25", "3", "1");
  p.Type("s");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);

  const std::vector<std::string> expected = {
      "  -+-+03/01 <<<Begin March>>>        ----------------- 0         ",
      " 1++++03/01 <Previous Month Balance> Rent Account       10       ",
      " 3++++03/01 <Previous Month Balance> Car Account        80       ",
      " 5----03/01 <Previous Month Balance> Savings Account   -15.5     ",
      "40++++03/01 <Previous Month Balance> Expendable Account 42.5     ",
      "01****03/10 Transfer to \"Rent\"       From \"Car\"        25      3 ",
  };
  EXPECT_EQ(DebitRecords(p), expected);
  EXPECT_EQ(p.ReadFile("debits.idx"),
            CrLfLines({"6", "301", "0", "1", "301", "100", "2", "301", "300", "3", "301", "500",
                       "4", "301", "4000", "5", "310", "103", "6"}));
  EXPECT_EQ(p.ReadFile("$account.bal"), Balances({"135", "52", "105", "0", "4.5"}, "342.5", "3"));
  EXPECT_EQ(p.state().CurrentMonth, 3);
}

struct BegunMonth {
  const char* name;
  const char* date;
  int current_month;
  int begun;
  const char* marker_payee;
};

class BegunMonthTest : public ::testing::TestWithParam<BegunMonth> {};

TEST_P(BegunMonthTest, IsTheMonthOfTheWorkingDate) {
  const BegunMonth& c = GetParam();
  ScenarioProgram p({.date = c.date});
  SetUpHousehold(p, c.current_month);
  p.Type("bys");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(p.state().CurrentMonth, c.begun);
  ASSERT_FALSE(DebitRecords(p).empty());
  EXPECT_EQ(DebitRecords(p)[0].substr(6, 31), MonthBeginDate(c.begun) + " " + c.marker_payee);
  EXPECT_EQ(p.state().DebitIndex[1].date_key, c.begun * 100 + 1);
  EXPECT_EQ(p.state().DebitIndex[1].account_key, 0);
}

INSTANTIATE_TEST_SUITE_P(
    MonthBegin, BegunMonthTest,
    ::testing::Values(BegunMonth{"NextMonth", "04-10-2026", 3, 4, "<<<Begin April>>>        "},
                      BegunMonth{"MonthsLater", "06-10-2026", 3, 6, "<<<Begin June>>>         "},
                      BegunMonth{"FirstMonthOfANewUser", "03-10-2026", 0, 3,
                                 "<<<Begin March>>>        "},
                      BegunMonth{"December", "12-01-2026", 11, 12, "<<<Begin December>>>     "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonthBegin, ApportionsInMemoryUnroundedUntilSaved) {
  ScenarioProgram p({.date = "04-10-2026"});
  std::vector<HouseholdAccount> accounts = kHousehold;
  accounts[1].budget = 12.34f;  // weekly
  SetUpHousehold(p, 3, accounts);
  p.Type("by");
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);  // back in the menu, nothing saved
  const State& s = p.state();
  EXPECT_EQ(s.Account(1).balance, 110.0f);  // EF 100
  const float weekly = static_cast<float>(static_cast<double>(12.34f) * 52 / 12);
  EXPECT_EQ(s.Account(2).balance, weekly);
  EXPECT_NE(weekly, RoundToCents(weekly));
  EXPECT_EQ(s.Account(3).balance, 130.0f);  // EV 50
  EXPECT_EQ(s.Account(4).balance, 0.0f);    // EX
  EXPECT_EQ(s.Account(5).balance, 4.5f);
  EXPECT_EQ(s.ExpendableBalance, 342.5f);
  EXPECT_EQ(s.CurrentMonth, 3);  // begun only when saved
  EXPECT_EQ(s.Account(1).carried_balance, 10.0f);
  EXPECT_EQ(s.Account(40).carried_balance, 42.5f);
  // The pop-up shows the new balances at once.
  EXPECT_EQ(p.Bytes(9, 21, 31), "=   $110.00");
  EXPECT_EQ(p.Bytes(15, 5, 31), "40 - Expendable =   $342.50");
}

TEST(MonthBegin, WeeklyBudgetOf12Gains52) {
  ScenarioProgram p({.date = "04-10-2026"});
  SetUpHousehold(p, 3);
  p.Type("bys");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(p.state().Account(2).balance, 52.0f);
  EXPECT_EQ(p.state().Account(1).balance, 110.0f);
}

TEST(MonthBegin, ConfirmationBox) {
  ScenarioProgram p({.date = "04-10-2026"});
  SetUpHousehold(p, 3);
  p.Type("b");
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_EQ(p.Bytes(8, 27, 51), "You about to begin April.");
  EXPECT_EQ(p.Bytes(10, 23, 58), "Funds will be added to all Accounts.");
  EXPECT_EQ(p.Bytes(12, 26, 55), "Do you wish to continue (y/N)?");
  EXPECT_EQ(p.Attr(8, 27), s.ColorC[color_c::kWarning] + 16 * s.ColorA[color_a::kWarningBack]);
  EXPECT_EQ(p.Attr(7, 20), s.BoxAttr[box_attr::kErrorScreen]);
  EXPECT_EQ(p.Attr(13, 61), s.BoxAttr[box_attr::kErrorScreen]);
}

// The box gives back what it covered: after a "no" the screen is the one a refused beginning
// leaves (its message box gone), both with the balances redrawn and item 5 highlighted.
TEST(MonthBegin, ConfirmationBoxGivesBackWhatItCovered) {
  ScenarioProgram answered({.date = "04-10-2026"});
  SetUpHousehold(answered, 3);
  answered.Type("bn");
  ASSERT_EQ(OpenBalances(answered), Outcome::kKeysRanOut);
  ScenarioProgram refused({.date = "04-10-2026"});
  SetUpHousehold(refused, 12);
  refused.Type("b");
  refused.Press(kEnterKey);
  ASSERT_EQ(OpenBalances(refused), Outcome::kKeysRanOut);
  EXPECT_EQ(answered.RenderText(), refused.RenderText());
  EXPECT_EQ(answered.RenderAttrs(), refused.RenderAttrs());
}

struct Answer {
  const char* name;
  Key key;
  bool begins;
};

class AnswerTest : public ::testing::TestWithParam<Answer> {};

TEST_P(AnswerTest, OnlyYOrYBegins) {
  ScenarioProgram p({.date = "04-10-2026"});
  SetUpHousehold(p, 3);
  const std::string balances = p.ReadFile("$account.bal");
  p.Type("b");
  p.Press(GetParam().key);
  p.Type("s");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  if (GetParam().begins) {
    EXPECT_EQ(p.state().CurrentMonth, 4);
    EXPECT_EQ(p.state().Account(1).balance, 110.0f);
  } else {
    EXPECT_EQ(p.state().CurrentMonth, 3);
    EXPECT_EQ(p.state().Account(1).balance, 10.0f);
    EXPECT_EQ(p.ReadFile("debits.dat"), "");
    EXPECT_EQ(p.ReadFile("$account.bal"), balances);
  }
}

INSTANTIATE_TEST_SUITE_P(MonthBegin, AnswerTest,
                         ::testing::Values(Answer{"LowerY", Plain('y'), true},
                                           Answer{"UpperY", Plain('Y'), true},
                                           Answer{"N", Plain('n'), false},
                                           Answer{"Enter", kEnterKey, false},
                                           Answer{"Esc", kEscKey, false},
                                           Answer{"ShiftF6SharesTheCodeOfY", Extended('Y'), false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
  const char* name;
  const char* date;
  int current_month;
  std::vector<IndexEntry> index;
  const char* message;
};

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, ShowsItsMessageAndChangesNothing) {
  const Refusal& c = GetParam();
  ScenarioProgram p({.date = c.date});
  SetUpHousehold(p, c.current_month);
  State& s = p.state();
  for (size_t i = 0; i < c.index.size(); ++i) s.DebitIndex[i + 1] = c.index[i];
  s.DebitIndex.count = static_cast<int16_t>(c.index.size());
  const auto balances = BalancesOf(s);

  p.Type("b");
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_TRUE(p.Shows(c.message)) << c.message;
  EXPECT_EQ(BalancesOf(s), balances);

  p.Type("b");
  p.Press(kEnterKey);  // the message
  p.Type("s");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(s.CurrentMonth, c.current_month);
  EXPECT_EQ(s.DebitIndex.count, static_cast<int>(c.index.size()));
  EXPECT_EQ(p.ReadFile("debits.dat"), "");
  EXPECT_EQ(s.Account(1).balance, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    MonthBegin, RefusalTest,
    ::testing::Values(
        Refusal{"AfterDecember", "03-10-2027", 12, {}, "You must end year after December!"},
        Refusal{"MarkerOfTheMonthExists",
                "04-10-2026",
                4,
                {{401, 0, 1}, {401, 100, 2}},
                "You Cannot Begin April Again!"},
        Refusal{"MarkerOfALaterMonthExists",
                "04-10-2026",
                5,
                {{401, 0, 1}, {501, 0, 2}},
                "You Cannot Begin April Again!"},
        Refusal{"DebitInTheMonth",
                "04-10-2026",
                3,
                {{301, 0, 1}, {402, 3, 2}},
                "April debits must be deleted!"}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries keyed exactly month * 100 (day 00) are passed over; earlier months do not matter.
TEST(MonthBegin, EntriesOfDayZeroAndOfEarlierMonthsDoNotRefuse) {
  ScenarioProgram p({.date = "04-10-2026"});
  SetUpHousehold(p, 3);
  State& s = p.state();
  s.DebitIndex[1] = {301, 0, 1};
  s.DebitIndex[2] = {315, 3, 2};
  s.DebitIndex[3] = {400, 5, 3};
  s.DebitIndex.count = 3;
  p.Type("bys");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(s.CurrentMonth, 4);
}

// A transfer dated in the old month moves the working date back after the month was begun;
// the marker and notations must still be those of the month begun, or that month would look
// not begun and could be begun (and its budgets added) a second time.
TEST(MonthBegin, MarkerKeepsTheBegunMonthWhenATransferMovesTheWorkingDate) {
  ScenarioProgram p({.date = "04-10-2026"});
  SetUpHousehold(p, 3);
  p.Type("by");
  TypeTransfer(p, "3/20", "25", "3", "1");
  p.Type("s");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  const auto records = DebitRecords(p);
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].substr(2, 10), "****03/20 ");
  EXPECT_EQ(records[1].substr(0, 37), "  -+-+04/01 <<<Begin April>>>        ");
  EXPECT_EQ(records[2].substr(6, 6), "04/01 ");
  EXPECT_EQ(p.state().CurrentMonth, 4);

  p.state().WorkingDate = "04/15";
  p.Type("b");
  ASSERT_EQ(OpenBalances(p), Outcome::kKeysRanOut);
  EXPECT_TRUE(p.Shows("You Cannot Begin April Again!"));
}

// Without debits.dat the marker cannot be posted: the user is told once, and the month is not
// begun (its budgets are taken back), or it would be begun without a marker and could be begun,
// and its budgets added, a second time.
TEST(MonthBegin, MissingDebitsFileLeavesTheMonthNotBegun) {
  ScenarioProgram shown({.date = "04-10-2026"});
  SetUpHousehold(shown, 3);
  ASSERT_TRUE(shown.files().Delete("debits.dat"));
  shown.Type("bys");
  ASSERT_EQ(OpenBalances(shown), Outcome::kKeysRanOut);
  EXPECT_TRUE(shown.Shows("DEBITS.DAT file does not exist!"));

  ScenarioProgram p({.date = "04-10-2026"});
  SetUpHousehold(p, 3);
  const std::string balances = p.ReadFile("$account.bal");
  ASSERT_TRUE(p.files().Delete("debits.dat"));
  p.Type("bys");
  p.Press(kEnterKey);  // the one message; a second one would find no key
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_FALSE(p.HasFile("debits.dat"));
  EXPECT_EQ(p.state().CurrentMonth, 3);
  EXPECT_EQ(p.ReadFile("$account.bal"), balances);
}

// The index fills up after the marker: the month is begun, the first refused notation is
// reported and the others are not tried.
TEST(MonthBegin, IndexFullAfterTheMarkerReportsOnce) {
  ScenarioProgram p({.date = "04-10-2026"});
  SetUpHousehold(p, 3);
  p.state().DebitIndex.count = kDebitCapacity - 1;  // entries of day 0 in month 0
  p.Type("bys");
  p.Press(kEnterKey);  // "The month index is full!"
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(p.state().CurrentMonth, 4);
  EXPECT_EQ(DebitRecords(p).size(), 1u);
  EXPECT_EQ(p.state().Account(1).balance, 110.0f);
}

}  // namespace
}  // namespace pk::test
