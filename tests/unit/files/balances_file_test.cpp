#include "budget/files/balances_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include "budget/books/data_reset.h"
#include "budget/ui/start_up_files.h"
#include "support/test_program.h"

namespace pk {
namespace {

void NameAccounts(State& s) {
  for (int i = 1; i <= 39; ++i) s.Account(i).name = "Account   ";
}

TEST(BalancesFile, SavingCleansAndRoundsTheBalancesInMemoryToo) {
  struct Case {
    float balance;
    bool blank_name;
    float kept;        // in memory after saving
    std::string line;  // in the file
  };
  const Case cases[] = {
      {0.004f, false, 0, "0"},
      {-0.004f, false, 0, "0"},
      {0.125f, false, 0.12f, ".12"},
      {0.135f, false, 0.14f, ".14"},
      {0.01f, false, 0.01f, ".01"},
      {-0.01f, false, -0.01f, "-.01"},
      {12.345f, false, 12.35f, "12.35"},
      {-7.5f, false, -7.5f, "-7.5"},
      {1234.567f, false, 1234.57f, "1234.57"},
      {55.5f, true, 0, "0"},
      {-0.0f, false, 0, "0"},
  };
  for (const Case& c : cases) {
    TestProgram t;
    NameAccounts(t.state());
    if (c.blank_name) t.state().Account(5).name = std::string(10, ' ');
    t.state().Account(5).balance = c.balance;
    SaveBalances(t.program.files, t.program.state);
    EXPECT_EQ(t.state().Account(5).balance, c.kept) << c.balance;
    EXPECT_FALSE(std::signbit(t.state().Account(5).balance) && c.kept == 0) << c.balance;
    const auto lines = Lines(t.Read("$account.bal"));
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[4], c.line) << c.balance;
  }
}

TEST(BalancesFile, ExpendableBalanceIsCleanedAndRoundedAlike) {
  struct Case {
    float balance;
    float kept;
    std::string line;
  };
  const Case cases[] = {{0.004f, 0, "0"}, {0.125f, 0.12f, ".12"}, {-250.256f, -250.26f, "-250.26"}};
  for (const Case& c : cases) {
    TestProgram t;
    t.state().ExpendableBalance = c.balance;
    SaveBalances(t.program.files, t.program.state);
    EXPECT_EQ(t.state().ExpendableBalance, c.kept) << c.balance;
    EXPECT_EQ(Lines(t.Read("$account.bal")).at(39), c.line) << c.balance;
  }
}

TEST(BalancesFile, WrittenAndReadBackGivesTheSameBalances) {
  TestProgram t;
  NameAccounts(t.state());
  for (int i = 1; i <= 39; ++i) t.state().Account(i).balance = i * 10.25f - 100;
  t.state().ExpendableBalance = -42.5f;
  t.state().CurrentMonth = 7;
  SaveBalances(t.program.files, t.program.state);

  Program other(t.screen, t.console, t.files, t.devices);
  other.state.DisplayMode = 1;
  LoadBalances(other);
  EXPECT_EQ(other.state.DisplayMode, 1);  // the 5 of the reading is gone again
  for (int i = 1; i <= 39; ++i)
    EXPECT_EQ(other.state.Account(i).balance, t.state().Account(i).balance) << i;
  EXPECT_EQ(other.state.ExpendableBalance, -42.5f);
  EXPECT_EQ(other.state.CurrentMonth, 7);
}

TEST(BalancesFile, MissingFileIsCreatedWithZeroBalancesAndTheMonthInMemory) {
  TestProgram t;
  NameAccounts(t.state());
  t.state().Account(1).balance = 5;
  t.state().ExpendableBalance = 6;
  t.state().CurrentMonth = 4;
  LoadBalances(t.program);
  EXPECT_EQ(t.state().Account(1).balance, 0.0f);
  EXPECT_EQ(t.state().ExpendableBalance, 0.0f);
  std::vector<std::string> expected(40, "0");
  expected.push_back("4");
  EXPECT_EQ(t.Read("$account.bal"), CrLfFile(expected));
}

TEST(BalancesFile, BalanceResetKeepsTheBegunMonth) {
  TestProgram t;
  NameAccounts(t.state());
  t.state().Account(39).balance = 17;
  t.state().CurrentMonth = 11;
  ResetBalances(t.program.files, t.program.state);
  EXPECT_EQ(t.state().Account(39).balance, 0.0f);
  EXPECT_EQ(t.state().CurrentMonth, 11);
  EXPECT_EQ(Lines(t.Read("$account.bal")).at(40), "11");
}

}  // namespace
}  // namespace pk
