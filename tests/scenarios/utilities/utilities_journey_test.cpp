// A new user's first year through the menus: set-up guided by the highlight, a month begun and
// taken back, the year closed onto drive A: and the backup restored, with the files checked
// after each step (each step a new run of the program on the same folders).
#include <gtest/gtest.h>

#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

TEST(UtilitiesJourney, SetUpBeginUnbeginEndTheYearAndRestore) {
  ScenarioProgram p({.date = "03-10-2026"});

  // Set-up: the utilities menu opens on the incomes editor and then offers the accounts editor.
  p.Type("u");
  p.Press({kEnterKey, kEnterKey});
  Retype(p, "Salary");
  p.Press({kEnterKey, kEnterKey});
  p.Type("IM");
  p.Press({kEnterKey, kEnterKey});
  Retype(p, "2000");
  p.Press({kEnterKey, kEnterKey});  // Save
  p.Press({kEnterKey, kEnterKey});  // "Accounts Configuration", its name editor
  Retype(p, "Rent");
  p.Press(kDownKey);
  p.Type("Food");
  p.Press({kEnterKey, kEnterKey});
  p.Type("EF");
  p.Press(kDownKey);
  p.Type("EW");
  p.Press({kEnterKey, kEnterKey});
  Retype(p, "800");
  p.Press(kDownKey);
  Retype(p, "50");
  p.Press({kEnterKey, kEnterKey, kEscKey});  // Save, back to the main menu
  ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);
  ASSERT_TRUE(p.Shows("Checks & Debits Entry"));
  auto config = Lines(p.ReadFile("$config.dat"));
  ASSERT_EQ(config.size(), 152u);
  EXPECT_EQ(std::vector<std::string>(config.begin() + 2, config.begin() + 9),
            (std::vector<std::string>{"2", "\"Rent      \"", "\"EF\"", "800", "\"Food      \"",
                                      "\"EW\"", "50"}));
  EXPECT_EQ(std::vector<std::string>(config.begin() + 120, config.begin() + 124),
            (std::vector<std::string>{"1", "\"Salary    \"", "\"IM\"", "2000"}));
  EXPECT_EQ(config[148], "2000");
  EXPECT_EQ(config[149], "983.33");  // 2000 - 800 - 216.67
  EXPECT_EQ(FileLine(p, "$account.bal", 41), "0");

  // March begun on the balances screen.
  p.NewRun();
  p.Type("abys");
  ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);
  EXPECT_EQ(FileLine(p, "$account.bal", 1), "800");
  EXPECT_EQ(FileLine(p, "$account.bal", 2), "216.67");
  EXPECT_EQ(FileLine(p, "$account.bal", 40), "983.33");
  EXPECT_EQ(FileLine(p, "$account.bal", 41), "3");
  EXPECT_EQ(Lines(p.ReadFile("debits.idx")), (std::vector<std::string>{"1", "301", "0", "1"}));
  const auto marker = DebitRecords(p);
  ASSERT_EQ(marker.size(), 1u);

  // Un-begun again.
  p.NewRun();
  p.Type("uuyy");
  p.Press(kEscKey);
  ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);
  EXPECT_EQ(p.ReadFile("debits.idx"), "0\r\n");
  EXPECT_EQ(DebitRecords(p), marker);
  for (int line : {1, 2, 40}) EXPECT_EQ(FileLine(p, "$account.bal", line), "0") << line;
  EXPECT_EQ(FileLine(p, "$account.bal", 41), "2");
  const auto year = FolderBytes(p);

  // The year closed onto drive A:.
  p.NewRun();
  p.Type("ueyy");
  ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);
  EXPECT_EQ(p.state().WorkingDate, "01/01");
  for (const auto& [name, bytes] : year) EXPECT_EQ(p.DriveAFile(name), bytes) << name;
  EXPECT_EQ(p.ReadFile("debits.dat"), "");
  EXPECT_EQ(p.ReadFile("credits.dat"), "");
  EXPECT_EQ(p.ReadFile("debits.idx"), "0\r\n");
  EXPECT_EQ(p.ReadFile("credits.idx"), "0\r\n");
  EXPECT_EQ(FileLine(p, "$account.bal", 41), "0");
  EXPECT_EQ(p.ReadFile("$config.dat"), year.at("$config.dat"));

  // And restored: the program starts over on the old year's files.
  p.NewRun();
  p.Type("ugy ");
  p.Press(kEnterKey);
  ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);
  EXPECT_TRUE(ShownAtSomeKey(p, "Files Restored!"));
  EXPECT_TRUE(p.Shows("Checks & Debits Entry"));
  EXPECT_EQ(FolderBytes(p), year);
  EXPECT_EQ(p.state().CurrentMonth, 2);
  EXPECT_EQ(p.state().WorkingDate, "03/10");
}

}  // namespace
}  // namespace pk::test
