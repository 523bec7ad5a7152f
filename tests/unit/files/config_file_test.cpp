#include "budget/files/config_file.h"

#include <gtest/gtest.h>

#include "basic/error.h"
#include "budget/ui/color_scheme.h"
#include "budget/ui/start_up_files.h"
#include "support/test_program.h"

namespace pk {
namespace {

void FillConfiguration(State& s) {
  for (int i = 1; i <= 39; ++i) {
    s.Account(i).name = std::string(10, ' ');
    s.Account(i).type = "EV";
    s.Account(i).budget = 0;
  }
  s.Account(1).name = "Rent      ";
  s.Account(1).type = "EF";
  s.Account(1).budget = 450;
  s.Account(2).name = "<Deleted> ";
  s.Account(2).budget = 0.25f;
  s.Account(39).name = "Groceries ";
  s.Account(39).type = "EW";
  s.Account(39).budget = 1234.5f;
  s.AccountCount = 3;
  for (int j = 1; j <= 9; ++j) {
    s.Income(j).name = std::string(10, ' ');
    s.Income(j).type = "IX";
    s.Income(j).amount = 0;
  }
  s.Income(1).name = "Salary    ";
  s.Income(1).type = "IB";
  s.Income(1).amount = 1520.37f;
  s.Income(9).name = "Gifts     ";
  s.Income(9).amount = -3;
  s.IncomeCount = 2;
  s.MonthlyIncome = 3294.13f;
  s.ExpendableAmount = 12.5f;
  s.DisplayMode = 0;
}

TEST(ConfigFile, WrittenAndReadBackGivesTheSameConfiguration) {
  TestProgram t;
  FillConfiguration(t.state());
  SaveConfig(t.program.files, t.program.state);

  Program other(t.screen, t.console, t.files, t.devices);
  LoadConfig(other);
  const State& a = t.state();
  const State& b = other.state;
  EXPECT_EQ(b.DisplayMode, 0);
  EXPECT_EQ(b.VersionMark, "3.0");
  EXPECT_EQ(b.AccountCount, a.AccountCount);
  EXPECT_EQ(b.IncomeCount, a.IncomeCount);
  for (int i = 1; i <= 39; ++i) {
    EXPECT_EQ(b.Account(i).name, a.Account(i).name) << i;
    EXPECT_EQ(b.Account(i).type, a.Account(i).type) << i;
    EXPECT_EQ(b.Account(i).budget, a.Account(i).budget) << i;
  }
  for (int j = 1; j <= 9; ++j) {
    EXPECT_EQ(b.Income(j).name, a.Income(j).name) << j;
    EXPECT_EQ(b.Income(j).type, a.Income(j).type) << j;
    EXPECT_EQ(b.Income(j).amount, a.Income(j).amount) << j;
  }
  EXPECT_EQ(b.MonthlyIncome, a.MonthlyIncome);
  EXPECT_EQ(b.ExpendableAmount, a.ExpendableAmount);
  EXPECT_EQ(ConfigFileBytes(b), ConfigFileBytes(a));
}

TEST(ConfigFile, LinesFollowTheLayout) {
  State s;
  FillConfiguration(s);
  s.VersionMark = "Reserved";         // what is in memory does not matter:
  s.Account(40).name = "Expendable";  // slot 40 is never stored
  s.Account(40).budget = 99;
  const auto lines = Lines(ConfigFileBytes(s));
  ASSERT_EQ(lines.size(), 152u);
  EXPECT_EQ(lines[0], "0");
  EXPECT_EQ(lines[1], "\"3.0\"");
  EXPECT_EQ(lines[2], "3");
  EXPECT_EQ(lines[3], "\"Rent      \"");
  EXPECT_EQ(lines[4], "\"EF\"");
  EXPECT_EQ(lines[5], "450");
  EXPECT_EQ(lines[8], ".25");                      // account 2's budget
  EXPECT_EQ(lines[3 + 3 * 38], "\"Groceries \"");  // account 39
  EXPECT_EQ(lines[5 + 3 * 38], "1234.5");
  EXPECT_EQ(lines[120], "2");  // IncomeCount
  EXPECT_EQ(lines[121], "\"Salary    \"");
  EXPECT_EQ(lines[122], "\"IB\"");
  EXPECT_EQ(lines[123], "1520.37");
  EXPECT_EQ(lines[123 + 3 * 8], "-3");  // income 9
  EXPECT_EQ(lines[148], "3294.13");
  EXPECT_EQ(lines[149], "12.5");
  EXPECT_EQ(lines[150], "0");
  EXPECT_EQ(lines[151], "0");
  EXPECT_EQ(ConfigFileBytes(s).find("Expendable"), std::string::npos);
}

// A hand-edited file may hold names and types shorter or longer than their fields.
TEST(ConfigFile, NamesAndTypesAreFittedToTheirFields) {
  TestProgram t;
  FillConfiguration(t.state());
  auto lines = Lines(ConfigFileBytes(t.state()));
  lines[3] = "\"Rent\"";
  lines[4] = "\"E\"";
  lines[6] = "\"A name far too long\"";
  lines[121] = "\"\"";
  t.Write("$config.dat", CrLfFile(lines));
  LoadConfig(t.program);
  EXPECT_EQ(t.state().Account(1).name, "Rent      ");
  EXPECT_EQ(t.state().Account(1).type, "E ");
  EXPECT_EQ(t.state().Account(2).name, "A name far");
  EXPECT_EQ(t.state().Income(1).name, std::string(10, ' '));
}

// Types the editor does not write (a stored yearly income, letters that name no type, a
// lower-case code) are read, shown and written back exactly as the file held them.
TEST(ConfigFile, EveryTypeIsWrittenBackAsItsFileHeldIt) {
  struct TypeCase {
    int line;  // 0-based line of the type
    const char* stored;
    bool account;
    int number;
    AccountType account_type;
    IncomeType income_type;
  };
  const TypeCase kCases[] = {
      {4, "\"EF\"", true, 1, AccountType::kMonthlyFixed, {}},
      {7, "\"EV\"", true, 2, AccountType::kMonthlyVariable, {}},
      {10, "\"EW\"", true, 3, AccountType::kWeekly, {}},
      {13, "\"EX\"", true, 4, AccountType::kExpendableSub, {}},
      {16, "\"ZZ\"", true, 5, AccountType::kUnknown, {}},
      {19, "\"ew\"", true, 6, AccountType::kUnknown, {}},
      {22, "\"  \"", true, 7, AccountType::kUnknown, {}},
      {122, "\"IW\"", false, 1, {}, IncomeType::kWeekly},
      {125, "\"IB\"", false, 2, {}, IncomeType::kEveryTwoWeeks},
      {128, "\"IS\"", false, 3, {}, IncomeType::kTwiceAMonth},
      {131, "\"IM\"", false, 4, {}, IncomeType::kMonthly},
      {134, "\"IY\"", false, 5, {}, IncomeType::kYearly},
      {137, "\"IX\"", false, 6, {}, IncomeType::kUnscheduled},
      {140, "\"I?\"", false, 7, {}, IncomeType::kUnknown},
  };
  State filled;
  FillConfiguration(filled);
  auto lines = Lines(ConfigFileBytes(filled));
  for (const TypeCase& c : kCases) lines[static_cast<size_t>(c.line)] = c.stored;
  const std::string bytes = CrLfFile(lines);
  TestProgram t;
  t.Write("$config.dat", bytes);
  LoadConfig(t.program);
  for (const TypeCase& c : kCases) {
    const std::string letters = std::string(c.stored).substr(1, 2);
    if (c.account) {
      EXPECT_EQ(t.state().Account(c.number).type, letters) << c.stored;
      EXPECT_EQ(t.state().Account(c.number).Type(), c.account_type) << c.stored;
    } else {
      EXPECT_EQ(t.state().Income(c.number).type, letters) << c.stored;
      EXPECT_EQ(t.state().Income(c.number).Type(), c.income_type) << c.stored;
    }
  }
  EXPECT_EQ(ConfigFileBytes(t.state()), bytes);
}

TEST(ConfigFile, StoredDisplayMode) {
  struct Case {
    std::string stored;
    bool colour_display;
    int16_t loaded;  // DisplayMode after LoadConfig
    int16_t shown;   // after SetColorScheme
  };
  // A stored 0 or 1 is kept whatever the display. A stored 2 survives loading, and SetColorScheme
  // then turns it into 1 on a colour display and 0 on another. Other numbers load as 1; 5 matters
  // most, since the data file loaders set that mode while they read.
  const Case cases[] = {
      {"0", true, 0, 0},  {"1", false, 1, 1}, {"2", true, 2, 1},
      {"2", false, 2, 0}, {"7", false, 1, 1}, {"5", true, 1, 1},  // never mistaken for 5
  };
  for (const Case& c : cases) {
    TestProgram t({.colour = c.colour_display});
    FillConfiguration(t.state());
    auto lines = Lines(ConfigFileBytes(t.state()));
    lines[0] = c.stored;
    t.Write("$config.dat", CrLfFile(lines));
    LoadConfig(t.program);
    EXPECT_EQ(t.state().DisplayMode, c.loaded) << c.stored;
    SetColorScheme(t.program);
    EXPECT_EQ(t.state().DisplayMode, c.shown) << c.stored;
  }
}

TEST(ConfigFile, ColourSchemeOfEachDisplay) {
  struct Case {
    int16_t mode;
    std::array<int, 7> a;
    std::array<int, 6> b;
    std::array<int, 3> c;
    std::array<int, 10> box;
  };
  // Whole arrays are compared, so element 0 has to be listed too, and it is 0 in each of them.
  const Case cases[] = {
      {1,
       {0, 1, 4, 1, 2, 0, 15},
       {0, 7, 0, 3, 14, 11},
       {0, 15, 14},
       {0, 23, 63, 113, 15, 7, 112, 47, 78, 79}},
      {0,
       {0, 0, 0, 0, 0, 0, 0},
       {0, 7, 7, 7, 7, 7},
       {0, 15, 15},
       {0, 7, 112, 112, 15, 7, 112, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    TestProgram t;
    t.state().DisplayMode = c.mode;
    SetColorScheme(t.program);
    EXPECT_EQ(t.state().ColorA, c.a) << c.mode;
    EXPECT_EQ(t.state().ColorB, c.b) << c.mode;
    EXPECT_EQ(t.state().ColorC, c.c) << c.mode;
    EXPECT_EQ(t.state().BoxAttr, c.box) << c.mode;
  }
}

TEST(ConfigFile, PreviousVersionEndsTheProgramAndChangesNoFile) {
  TestProgram t;
  LoadConfig(t.program);  // first start: the seven files
  auto lines = Lines(t.Read("$config.dat"));
  lines[1] = "\"Reserved\"";
  t.Write("$config.dat", CrLfFile(lines));
  // Taken after the edit, so the file with the changed mark is part of what must stay as it is.
  const auto before = t.Snapshot();

  Program other(t.screen, t.console, t.files, t.devices);
  other.state.AccountCount = 9;
  // The key is queued beforehand because the message waits for one before the program ends.
  t.console.Type("x");
  EXPECT_THROW(LoadConfig(other), ProgramEnd);
  ASSERT_EQ(t.console.key_screens().size(), 1u);
  bool shown = false;
  // Searches every row, so the test does not depend on where the message stands.
  for (int row = 1; row <= Screen::kRows; ++row)
    shown |= t.console.key_screens()[0].Text(row).find("Data for previous version found!") !=
             std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_EQ(t.Snapshot(), before);
  EXPECT_EQ(other.state.AccountCount, 9);  // nothing past the version mark was taken
}

}  // namespace
}  // namespace pk
