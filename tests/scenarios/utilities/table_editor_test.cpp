// What the accounts and incomes editors do alike, over both tables: several edits, then
// Cancel (item 4, or Esc) puts every row, the figures that follow from them and the files back,
// and gives the screen below back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

struct CancelCase {
  const char* name;
  std::vector<IncomeSlot> incomes;
  std::vector<HouseholdAccount> accounts;
  Outcome (*open)(ScenarioProgram& p);
  void (*edit)(ScenarioProgram& p);  // a name, a type and an amount changed, back in the menu
};

const CancelCase kCases[] = {
    {"Accounts",
     {{"Salary", "IM", 1000}},
     {{"Rent", "EF", 300, 0}, {"Food", "EW", 50, 0}},
     OpenAccounts,
     [](ScenarioProgram& p) {
       p.Press({kEnterKey, kBlankToEnd, kDownKey});
       p.Type("Fuel");
       p.Press({kEnterKey, kEnterKey});
       p.Type("EX");
       p.Press({kEnterKey, kEnterKey});
       Retype(p, "100");
       p.Press(kEnterKey);
     }},
    {"Incomes",
     {{"Salary", "IW", 100}, {"Bonus", "IB", 50}},
     {},
     OpenIncomes,
     [](ScenarioProgram& p) {
       p.Press({kEnterKey, kBlankToEnd, kDownKey});
       p.Type("Gift");
       p.Press({kDownKey});
       p.Type("Lottery");
       p.Press({kEnterKey, kEnterKey});
       p.Type("IM");
       p.Press({kEnterKey, kEnterKey});
       Retype(p, "2000");
       p.Press(kEnterKey);
     }},
};

class TableCancelTest : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(TableCancelTest, PutsEveryRowBack) {
  const CancelCase& c = kCases[std::get<0>(GetParam())];
  const bool esc = std::get<1>(GetParam());
  ScenarioProgram p;
  SetUpConfiguration(p, c.incomes, c.accounts);
  const auto files = FolderBytes(p);
  const State before = p.state();
  const Screen screen_before = p.screen();
  c.edit(p);
  if (esc) {
    p.Press(kEscKey);
  } else {
    p.Press({kUpKey, kEnterKey});  // from Save (item 5) to Cancel (item 4)
  }
  ASSERT_EQ(c.open(p), Outcome::kReturned);
  const State& s = p.state();
  EXPECT_EQ(s.Accounts(), before.Accounts());
  EXPECT_EQ(s.Incomes(), before.Incomes());
  EXPECT_EQ(s.ExpendableAmount, before.ExpendableAmount);
  EXPECT_EQ(s.MonthlyIncome, before.MonthlyIncome);
  EXPECT_EQ(s.AccountCount, before.AccountCount);
  EXPECT_EQ(s.IncomeCount, before.IncomeCount);
  EXPECT_EQ(FolderBytes(p), files);
  ExpectSameRows(p.screen(), screen_before);
}

INSTANTIATE_TEST_SUITE_P(TableEditors, TableCancelTest,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(kCases[std::get<0>(info.param)].name) +
                                  (std::get<1>(info.param) ? "Esc" : "CancelItem");
                         });

}  // namespace
}  // namespace pk::test
