// Un-Begin New Month: the two questions, the three refusals, and a month taken back: its
// marker and notations leave the index, its funds leave the balances, CurrentMonth steps back.
#include "budget/utilities/month_unbegin.h"

#include <gtest/gtest.h>

#include "budget/files/month_index.h"
#include "budget/ui/posting_notices.h"
#include "platform/color_slots.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

// Runs the un-begin on the queued keys and hands back its answer beside the outcome of the run. A
// result still at -1 means that it did not return, for instance because the keys ran out; a
// refusal gives 0.
Outcome Unbegin(ScenarioProgram& p, int& result) {
  result = -1;
  return p.Call([&] { result = UnbeginMonth(p.program()) ? 1 : 0; });
}

// Begins the month of the working date on the balances screen and saves it.
void BeginMonth(ScenarioProgram& p) {
  // A failed ASSERT_EQ leaves only this helper, and the calling test goes on.
  p.Type("bys");
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
}

void PostPlainDebit(ScenarioProgram& p, const std::string& date, const std::string& amount,
                    const std::string& account) {
  DebitFields fields{"1001", date, "Grocer", "Food", amount, account};
  ASSERT_TRUE(PostDebit(p.program(), fields, "00"));
  SortDebitIndex(p.state());
  SaveDebitIndex(p.program().files, p.program().state);
}

void AddIndexEntry(ScenarioProgram& p, int16_t date_key, int16_t account_key) {
  State& s = p.state();
  s.DebitIndex[++s.DebitIndex.count] = {date_key, account_key, 1};
  SortDebitIndex(s);
  SaveDebitIndex(p.program().files, p.program().state);
}

std::vector<IndexEntry> IndexOf(const State& s) {
  const auto used = s.DebitIndex.used();
  return std::vector<IndexEntry>(used.begin(), used.end());
}

TEST(UnbeginMonth, TakesBackAMonthWithPlainDebits) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 2);
  BeginMonth(p);
  ASSERT_EQ(p.state().CurrentMonth, 3);
  ASSERT_EQ(p.state().DebitIndex.count, 5);  // the marker and four non-zero balances
  PostPlainDebit(p, "03/12", "25", "1");
  PostPlainDebit(p, "03/14", "4.5", "4");  // an EX account: the Expendable balance pays
  const IndexEntry rent_debit = p.state().DebitIndex[6];
  const IndexEntry pocket_debit = p.state().DebitIndex[7];
  const std::string records = p.ReadFile("debits.dat");
  p.Type("yY");
  int result;
  ASSERT_EQ(Unbegin(p, result), Outcome::kReturned);

  const State& s = p.state();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(IndexOf(s), (std::vector<IndexEntry>{rent_debit, pocket_debit}));
  EXPECT_EQ(Lines(p.ReadFile("debits.idx")),
            (std::vector<std::string>{"2", "312", "1", "6", "314", "4", "7"}));
  EXPECT_EQ(p.ReadFile("debits.dat"), records);  // the records stay
  EXPECT_EQ(s.CurrentMonth, 2);
  EXPECT_EQ(FileLine(p, "$account.bal", 41), "2");
  // Household balances 10, 0, 80, 0, -15.50 and 42.50, less the two debits.
  const float expected[] = {-15, 0, 80, 0, -15.5f};
  for (int a = 1; a <= 5; ++a) EXPECT_EQ(s.Account(a).balance, expected[a - 1]) << a;
  EXPECT_EQ(s.ExpendableBalance, 38.0f);
  EXPECT_EQ(FileLine(p, "$account.bal", 1), "-15");
  EXPECT_EQ(FileLine(p, "$account.bal", 40), "38");
  EXPECT_EQ(Lines(p.ReadFile("$config.dat")).size(), 152u);
}

TEST(UnbeginMonth, AsksTwiceAndDecliningChangesNothing) {
  for (const std::vector<Key>& keys :
       {std::vector<Key>{Plain('n')}, std::vector<Key>{Plain('y'), Plain('n')},
        std::vector<Key>{Plain('y'), kEscKey}}) {
    ScenarioProgram p({.date = "03-10-2026"});
    SetUpHousehold(p, 2);
    BeginMonth(p);
    const auto files = FolderBytes(p);
    const auto index = IndexOf(p.state());
    const auto balances = BalancesOf(p.state());
    const Screen before = p.screen();
    for (Key k : keys) p.Press(k);
    int result;
    ASSERT_EQ(Unbegin(p, result), Outcome::kReturned);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FolderBytes(p), files);
    EXPECT_EQ(IndexOf(p.state()), index);
    EXPECT_EQ(BalancesOf(p.state()), balances);
    EXPECT_EQ(p.state().CurrentMonth, 3);
    ExpectSameRows(p.screen(), before);
  }
}

TEST(UnbeginMonth, ItsWarningWindow) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 2);
  // March has not been begun here, and still both questions appear: whether there is anything to
  // take back is tested after them.
  p.Type("yn");
  int result;
  ASSERT_EQ(Unbegin(p, result), Outcome::kReturned);
  const State& s = p.state();
  const Screen& first = p.ScreenAtKey(1);
  const std::pair<int, std::string> lines[] = {{9, "Apportioned funds for one month and any"},
                                               {10, "previous month's balance notations will"},
                                               {11, "be removed for the month of March."},
                                               {12, "If any debits for this month exist they"},
                                               {13, "will have to be deleted before you will"},
                                               {14, "be able to begin March again."}};
  for (const auto& [row, text] : lines) {
    // A text that starts in column 21 ends in column 20 plus its length.
    EXPECT_EQ(first.Text(row, 21, 20 + static_cast<int>(text.size())), text);
    EXPECT_EQ(first.At(row, 21).attr,
              s.ColorC[color_c::kWarning] + 16 * s.ColorA[color_a::kWarningBack]);
  }
  EXPECT_EQ(first.Text(16, 26, 55), "Do you wish to continue (y/N)?");
  EXPECT_EQ(first.At(8, 17), (Cell{201, static_cast<uint8_t>(s.BoxAttr[box_attr::kErrorScreen])}));
  EXPECT_EQ(first.At(17, 63).ch, 188);
  // The second question is written over the first. Padded to 31 characters, it covers the 30 of
  // the first, so nothing of the old text remains.
  EXPECT_EQ(p.ScreenAtKey(2).Text(16, 26, 56), "     Are You Sure (y/N)?       ");
}

struct RefusalCase {
  const char* name;
  int16_t date_key, account_key;  // one more entry in the index of a begun March
  const char* message;            // nullptr: the un-begin goes ahead
};

class UnbeginRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(UnbeginRefusalTest, EntriesThatBlock) {
  const RefusalCase& c = GetParam();
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 2);
  BeginMonth(p);
  AddIndexEntry(p, c.date_key, c.account_key);
  const auto files = FolderBytes(p);
  const auto index = IndexOf(p.state());
  const auto balances = BalancesOf(p.state());
  p.Type(c.message ? "yyx" : "yy");  // a key for the message box
  int result;
  ASSERT_EQ(Unbegin(p, result), Outcome::kReturned);
  if (c.message) {
    EXPECT_EQ(CountShownAtKeys(p, c.message), 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FolderBytes(p), files);
    EXPECT_EQ(IndexOf(p.state()), index);
    EXPECT_EQ(BalancesOf(p.state()), balances);
    EXPECT_EQ(p.state().CurrentMonth, 3);
  } else {
    EXPECT_EQ(result, 1);
    EXPECT_EQ(IndexOf(p.state()), (std::vector<IndexEntry>{{c.date_key, c.account_key, 1}}));
    EXPECT_EQ(p.state().CurrentMonth, 2);
  }
}

// In March, account keys of 100 and more block, such as 3 + 100 * 1 = 103, while a plain 40 does
// not, even on the 31st. The same 103 in February is ignored. An April entry blocks whatever its
// account, but with 103 it gets the transfer message, so that test looks past March and comes
// before the one for later months.
INSTANTIATE_TEST_SUITE_P(
    UnbeginMonth, UnbeginRefusalTest,
    ::testing::Values(RefusalCase{"Transfer", 315, 3 + 100 * 1, "Credits and/or Transfers Exist!"},
                      RefusalCase{"TransferFromExpendable", 315, 40 + 100 * 2,
                                  "Credits and/or Transfers Exist!"},
                      RefusalCase{"IncomeSurplus", 305, 4099, "Credits and/or Transfers Exist!"},
                      RefusalCase{"IncomeShortfallDoesNotBlock", 305, 40, nullptr},
                      RefusalCase{"DebitToExpendableDoesNotBlock", 331, 40, nullptr},
                      RefusalCase{"TransferInFebruaryDoesNotBlock", 228, 103, nullptr},
                      RefusalCase{"LaterMonth", 401, 1, "A month past March has begun!"},
                      RefusalCase{"LaterMonthTransferIsTestedFirst", 402, 103,
                                  "Credits and/or Transfers Exist!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnbeginMonth, AMonthNotBegunIsRefused) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 2);
  PostPlainDebit(p, "03/12", "25", "1");
  const auto files = FolderBytes(p);
  p.Type("yyx");
  int result;
  ASSERT_EQ(Unbegin(p, result), Outcome::kReturned);
  EXPECT_EQ(CountShownAtKeys(p, "You have not begun March!"), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(FolderBytes(p), files);
  EXPECT_EQ(p.state().DebitIndex.count, 1);
}

TEST(UnbeginMonth, OnlyTheMonthOfTheWorkingDateIsTakenBack) {
  ScenarioProgram p({.date = "02-10-2026"});
  SetUpHousehold(p, 1);
  BeginMonth(p);
  const auto february = IndexOf(p.state());
  const auto february_balances = BalancesOf(p.state());
  p.state().WorkingDate = "03/02";
  BeginMonth(p);
  ASSERT_EQ(p.state().CurrentMonth, 3);
  ASSERT_GT(p.state().DebitIndex.count, static_cast<int16_t>(february.size()));
  p.Type("yy");
  int result;
  ASSERT_EQ(Unbegin(p, result), Outcome::kReturned);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(IndexOf(p.state()), february);
  EXPECT_EQ(BalancesOf(p.state()), february_balances);
  EXPECT_EQ(p.state().CurrentMonth, 2);
}

TEST(UnbeginMonth, AWeeklyAccountLosesFiftyTwoTwelfthsOfItsBudget) {
  ScenarioProgram p({.date = "03-10-2026"});
  SetUpHousehold(p, 2, {{"Food", "EW", 120, 0}, {"Rent", "EF", 300, 5}});
  BeginMonth(p);
  ASSERT_EQ(p.state().Account(1).balance, 520.0f);
  p.state().Account(1).balance = 600;  // a deposit moved in meanwhile, say
  p.Type("yy");
  int result;
  ASSERT_EQ(Unbegin(p, result), Outcome::kReturned);
  EXPECT_EQ(p.state().Account(1).balance, 80.0f);
  EXPECT_EQ(p.state().Account(2).balance, 5.0f);
  EXPECT_EQ(p.state().ExpendableBalance, 42.5f);
}

// Files put together by hand can hold a begun month with CurrentMonth 0; taking it back must
// not store a month of -1, which the next start would refuse as a damaged balances file.
TEST(UnbeginMonth, CurrentMonthDoesNotStepBelowZero) {
  ScenarioProgram p({.date = "01-10-2026"});
  SetUpHousehold(p, 0);
  BeginMonth(p);
  // Set by hand after the month was begun, so the index has the marker while the month number is
  // already at its lowest.
  p.state().CurrentMonth = 0;
  p.Type("yy");
  int result;
  ASSERT_EQ(Unbegin(p, result), Outcome::kReturned);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(p.state().CurrentMonth, 0);
  EXPECT_EQ(FileLine(p, "$account.bal", 41), "0");
  // A new run reads the files again, which shows that the stored 0 is accepted at the start.
  p.NewRun();
  p.Prepare();  // the balances load again
  EXPECT_EQ(p.state().CurrentMonth, 0);
}

}  // namespace
}  // namespace pk::test
