// A first start in an empty folder creates the seven data files; they are compared with
// goldens written from the file layouts (tests/fixtures/first_start/make_fixtures.py).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/memos_file.h"
#include "budget/files/month_index.h"
#include "budget/ui/color_scheme.h"
#include "budget/ui/start_up_files.h"
#include "platform/color_slots.h"
#include "support/test_program.h"

namespace pk {
namespace {

// Maps file name to content for every file in the fixture folder except the two skipped below, so
// any other file added there counts as a golden.
std::map<std::string, std::string> FirstStartGoldens() {
  std::map<std::string, std::string> goldens;
  for (const auto& entry : std::filesystem::directory_iterator(PK_FIXTURES "/first_start")) {
    const std::string name = entry.path().filename().string();
    if (name == "make_fixtures.py" || name == ".gitattributes") continue;
    // Binary mode keeps the CR LF line ends as they are stored, which the byte comparison depends
    // on.
    std::ifstream in(entry.path(), std::ios::binary);
    goldens[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return goldens;
}

// Comparing whole snapshots checks names as well as bytes: a missing, extra or differently spelled
// file fails just as a wrong byte does.
TEST(FirstStart, EmptyFolderGetsTheSevenGoldenFilesAndNoNotice) {
  TestProgram t;
  const Screen before = t.screen;
  LoadConfig(t.program);
  const auto goldens = FirstStartGoldens();
  // Stops the test when the fixture folder is incomplete, before its contents are used as the
  // expected result.
  ASSERT_EQ(goldens.size(), 7u);
  EXPECT_EQ(t.Snapshot(), goldens);

  // The memorized entries exist already, so loading them shows no notice.
  LoadMemos(t.program);
  EXPECT_TRUE(t.console.pause_screens().empty());
  EXPECT_TRUE(SameCells(t.screen, before));
  EXPECT_EQ(t.Snapshot(), goldens);
}

TEST(FirstStart, TablesHoldTheDefaultConfiguration) {
  TestProgram t;
  t.state().Account(3).balance = 12;
  t.state().CurrentMonth = 4;
  t.state().DebitIndex.count = 7;
  LoadConfig(t.program);
  const State& s = t.state();
  EXPECT_EQ(s.DisplayMode, 1);
  EXPECT_EQ(s.AccountCount, 1);
  EXPECT_EQ(s.IncomeCount, 1);
  EXPECT_EQ(s.Account(1).name, "Misc.     ");
  EXPECT_EQ(s.Account(2).name, std::string(10, ' '));
  EXPECT_EQ(s.Account(39).type, "EV");
  EXPECT_EQ(s.Income(1).name, "Income    ");
  EXPECT_EQ(s.Income(9).type, "IX");
  EXPECT_EQ(s.Account(3).balance, 0.0f);
  EXPECT_EQ(s.CurrentMonth, 0);
  EXPECT_EQ(s.DebitIndex.count, 0);
  EXPECT_EQ(s.CreditIndex.count, 0);
}

// The display mode follows the screen the program starts on, in the table and on the first line of
// the configuration file alike.
TEST(FirstStart, MonochromeDisplayIsStoredAsZero) {
  TestProgram t({.colour = false});
  LoadConfig(t.program);
  EXPECT_EQ(t.state().DisplayMode, 0);
  EXPECT_EQ(Lines(t.Read("$config.dat")).at(0), "0");
}

// A folder that lost only its configuration (or holds files waiting for the converter) must
// not have its indexes, balances and memorized entries overwritten by the first-run reset.
TEST(FirstStart, MissingConfigurationLeavesTheOtherDataFilesAsTheyAre) {
  TestProgram t;
  const std::string records(130, 'r');
  // A count of 2, then three lines for each entry: 315, 1, 1 and 316, 1, 2.
  const std::string index = CrLfFile({"2", "315", "1", "1", "316", "1", "2"});
  t.Write("debits.dat", records);
  // The credits pair and the configuration are left out on purpose, so one folder shows both
  // outcomes: files that exist keep their bytes, and absent ones are created empty, with a count
  // of 0 in the index.
  t.Write("debits.idx", index);
  t.Write("$account.bal", "kept balances");
  t.Write("$account.inf", "kept memos");
  LoadConfig(t.program);
  EXPECT_EQ(t.Read("debits.dat"), records);
  EXPECT_EQ(t.Read("debits.idx"), index);
  EXPECT_EQ(t.Read("$account.bal"), "kept balances");
  EXPECT_EQ(t.Read("$account.inf"), "kept memos");
  EXPECT_EQ(t.Read("credits.dat"), "");
  EXPECT_EQ(t.Read("credits.idx"), "0\r\n");
}

TEST(FirstStart, WhatItWroteLoadsBackAtTheRestartPoint) {
  TestProgram t;
  LoadConfig(t.program);
  LoadMemos(t.program);
  SetColorScheme(t.program);
  LoadBalances(t.program);
  LoadDebitIndex(t.program.files, t.program.state);
  LoadCreditIndex(t.program.files, t.program.state);
  EXPECT_EQ(t.state().DisplayMode, 1);
  EXPECT_EQ(t.state().BoxAttr[box_attr::kMainMenu], 63);
  EXPECT_EQ(t.state().DebitIndex.count, 0);
  EXPECT_EQ(t.state().CreditIndex.count, 0);
  EXPECT_EQ(t.Snapshot(), FirstStartGoldens());
}

}  // namespace
}  // namespace pk
