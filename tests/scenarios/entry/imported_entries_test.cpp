// Entries imported from a bank statement, through the entry forms: F7 fills the form, F4
// drops the entry, F10 posts it and takes it off the queue; the footer counts what waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "basic/text.h"
#include "budget/files/import_queue.h"
#include "import/import_command.h"
#include "scenarios/balances/balances_household.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

const Key kF4 = Extended(key::kF4);
const Key kF7 = Extended(key::kF7);
const Key kF10 = Extended(key::kF10);

const std::string kFullFooter = std::string(13, '\xB0') +
                                " <F10> = Save Entry   <ESC> = Exit (Without Saving) " +
                                std::string(13, '\xB0');

// Five entries: four checks of June, the begun month, one of May; the Grocer check is in the
// queue already from an earlier import, with a deposit that stays for the deposits form.
const char kStatement[] =
    "!Type:Bank\n"
    "D6/10/26\nT-12.34\nPGrocer\nN101\n^\n"
    "D5/30/26\nT-40\nPOld shop\n^\n"
    "D6/11/26\nT-30\nPGarage\nMoil change for the old car\nN10234\n^\n"
    "D6/12/26\nT-8.20\nPPharmacy\n^\n"
    "D6/13/26\nT-5.5\nPCafe\n^\n";

const char kEarlierQueue[] =
    "PURSEKEEP IMPORT QUEUE 1\r\n"
    "Q\tD\tH20260610D1234:GROCER\t2026-06-10\t101\t1234\tGrocer\t\r\n"
    "Q\tC\tH20260612C120000:EMPLOYER\t2026-06-12\t\t120000\tEmployer\tJune pay\r\n";

std::string Record(std::string id, std::string date, std::string payee, std::string item,
                   std::string amount, std::string account) {
  return "00" + FitField(id, 4) + FitField(date, 6) + FitField(payee, 25) + FitField(item, 18) +
         FitField(amount, 8) + FitField(account, 2);
}

int Import(ScenarioProgram& p, const std::string& statement, std::string& out) {
  const std::string path = (p.dir().parent_path() / "statement.qif").string();
  std::ofstream(path, std::ios::binary) << statement;
  std::ostringstream o, e;
  PosixFileSystem fs;
  const int status = import::RunImport({path, "-C", p.dir().string()}, o, e, fs, {2026, 6, 15});
  out = o.str() + e.str();
  return status;
}

TEST(ImportedEntries, FiveEntriesImportedThenThreePostedAndOneDroppedInTheChecksForm) {
  ScenarioProgram p;
  SetUpHousehold(p, 6);
  p.WriteFile("pursekep.que", kEarlierQueue);
  std::string said;
  ASSERT_EQ(Import(p, kStatement, said), 0) << said;
  EXPECT_NE(said.find("5 entries\n  queued 3 debits and 0 credits\n  1 already in the queue"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("1 outside the begun month (June 2026)"), std::string::npos) << said;

  p.NewRun();
  p.Type("c");
  p.Press(kF7);  // Grocer: no earlier entry to the payee, so the account is left blank
  p.Type("2");
  p.Press({kF10, kF7});  // Garage
  p.Type("3");
  p.Press({kF10, kF7, kF4});  // Pharmacy dropped
  p.Type("y");
  p.Press(kF7);  // Cafe, to the Expendable sub-account
  p.Type("4");
  p.Press({kF10, kEscKey});
  p.Run();

  // After the first F7: the fields as the statement gives them, cut and upper case, and
  // the cursor on the account; the footer counts the four waiting checks.
  const Screen& filled = p.ScreenAtKey(3);
  EXPECT_EQ(filled.Text(7, 51, 54), "101 ");
  EXPECT_EQ(filled.Text(9, 51, 55), "06/10");
  EXPECT_EQ(filled.Text(11, 51, 75), FitField("GROCER", 25));
  EXPECT_EQ(filled.Text(15, 51, 58), "$  12.34");
  EXPECT_EQ(filled.Text(17, 51, 52), "  ");
  EXPECT_EQ(filled.Text(23, 2, 79),
            std::string(2, '\xB0') +
                " <F7> = Imported (4)   <F10> = Save Entry   <ESC> = Exit (Without Saving) " +
                std::string(2, '\xB0'));
  // The Garage check: its number's last four digits, the memo cut to the item's 18.
  const Screen& garage = p.ScreenAtKey(7);
  EXPECT_EQ(garage.Text(7, 51, 54), "0234");
  EXPECT_EQ(garage.Text(13, 51, 68), "OIL CHANGE FOR THE");
  EXPECT_NE(RowText(garage, 23).find("Imported (3)"), std::string::npos);
  // The drop question over the form.
  EXPECT_TRUE(ScreenShows(p.ScreenAtKey(10), "Drop this imported entry (y/N)?"));
  // With nothing waiting the footer is the form's own again.
  const Screen& last = p.ScreenAtKey(p.key_waits() - 1);
  EXPECT_EQ(last.Text(23, 2, 79), kFullFooter);

  EXPECT_EQ(p.ReadFile("debits.dat"),
            Record("101", "06/10", "GROCER", "", "12.34", "2") +
                Record("0234", "06/11", "GARAGE", "OIL CHANGE FOR THE", "30.00", "3") +
                Record("....", "06/13", "CAFE", "", "5.50", "4"));
  EXPECT_EQ(p.ReadFile("debits.idx"),
            CrLfLines({"3", "610", "2", "1", "611", "3", "2", "613", "4", "3"}));
  EXPECT_EQ(FileLine(p, "$account.bal", 2), "-12.34");
  EXPECT_EQ(FileLine(p, "$account.bal", 3), "50");
  EXPECT_EQ(FileLine(p, "$account.bal", 40), "37");
  EXPECT_EQ(p.ReadFile("pursekep.que"),
            "PURSEKEEP IMPORT QUEUE 1\r\n"
            "P\tD\tH20260610D1234:GROCER\t2026-06-10\t101\t1234\tGrocer\t\r\n"
            "Q\tC\tH20260612C120000:EMPLOYER\t2026-06-12\t\t120000\tEmployer\tJune pay\r\n"
            "P\tD\tH20260611D3000:GARAGE\t2026-06-11\t10234\t3000\tGarage\toil change for the "
            "old car\r\n"
            "X\tD\tH20260612D820:PHARMACY\t2026-06-12\t\t820\tPharmacy\t\r\n"
            "P\tD\tH20260613D550:CAFE\t2026-06-13\t\t550\tCafe\t\r\n");
  EXPECT_FALSE(p.HasFile("pursekep.jnl"));
  EXPECT_FALSE(p.HasFile("pursekep.pnd"));

  // The same statement again adds nothing.
  const std::string queue = p.ReadFile("pursekep.que");
  ASSERT_EQ(Import(p, kStatement, said), 0) << said;
  EXPECT_NE(said.find("queued 0 debits and 0 credits\n  4 already in the queue"), std::string::npos)
      << said;
  EXPECT_EQ(p.ReadFile("pursekep.que"), queue);
}

TEST(ImportedEntries, TheAccountIsSuggestedFromTheLastEntryToThePayee) {
  ScenarioProgram p;
  SetUpHousehold(p, 6);
  p.NewRun();
  p.Type("c");
  for (std::string_view text : {"", "06/01", "Garage", "", "10", "5"}) {
    p.Type(text);
    p.Press(kEnterKey);
  }
  p.Press(kF10);
  for (std::string_view text : {"", "06/02", "Garage", "", "11", "3"}) {
    p.Type(text);
    p.Press(kEnterKey);
  }
  p.Press({kF10, kEscKey});
  p.Run();
  p.WriteFile("pursekep.que",
              "PURSEKEEP IMPORT QUEUE 1\r\n"
              "Q\tD\tIX1\t2026-06-11\t\t3000\tGarage\t\r\n");
  const std::string queue = p.ReadFile("pursekep.que");
  p.NewRun();
  p.Type("c");
  p.Press({kF7, kF4});
  p.Type("n");
  p.Run();
  EXPECT_EQ(p.Bytes(17, 51, 52), "3 ");
  EXPECT_EQ(p.Bytes(7, 51, 54), "    ");
  // No to the drop question: the box gives back what it covered, the entry stays.
  EXPECT_TRUE(ScreenShows(p.ScreenAtKey(4), "Drop this imported entry (y/N)?"));
  EXPECT_EQ(ScreenText(p.ScreenAtKey(3)), p.RenderText());
  EXPECT_EQ(ScreenAttrs(p.ScreenAtKey(3)), p.RenderAttrs());
  EXPECT_EQ(p.ReadFile("pursekep.que"), queue);
}

// The user's payee rules come before the last entry to the payee; a rule naming an account
// that is not there is passed over; a suggestion is only a suggestion: nothing is posted
// without F10. A rules file with a line that is no rule is said once a visit and not used.
TEST(ImportedEntries, PayeeRulesSuggestTheAccountOrIncomeBeforeTheLastEntry) {
  ScenarioProgram p;
  SetUpHouseholdWithIncomes(p, 6);
  p.NewRun();
  p.Type("c");
  for (std::string_view text : {"", "06/01", "POS 4411 SHELL OIL", "", "10", "5"}) {
    p.Type(text);
    p.Press(kEnterKey);
  }
  p.Press({kF10, kEscKey});
  p.Run();
  const std::string debits = p.ReadFile("debits.dat");
  p.WriteFile("pursekep.que",
              "PURSEKEEP IMPORT QUEUE 1\r\n"
              "Q\tD\tIX1\t2026-06-11\t\t3000\tPOS 4411 SHELL OIL\t\r\n"
              "Q\tD\tIX2\t2026-06-12\t\t2000\tBP STATION 7\t\r\n"
              "Q\tC\tIX3\t2026-06-12\t\t5000\tACME CORP PAYROLL\t\r\n");
  const std::string queue = p.ReadFile("pursekep.que");
  const auto fields = [&](const char* rules, const char* form, bool box = false) {
    p.WriteFile("pursekep.rul", rules);
    p.NewRun();
    p.Type(form);
    p.Press(kF7);
    if (box) p.Press(kEnterKey);
    p.Press({kF7, kEscKey});
    p.Run();
    // The box (when there is one) waits for a key before the form is filled.
    std::vector<std::string> shown;
    for (size_t n = 1; n <= p.key_waits(); ++n)
      if (ScreenShows(p.ScreenAtKey(n), "is no rule!")) shown.push_back("box");
    const int col = form[0] == 'c' ? 51 : 49, row = form[0] == 'c' ? 17 : 15;
    const size_t boxes = shown.size();
    for (size_t n : {3, 4}) shown.push_back(p.ScreenAtKey(n + boxes).Text(row, col, col));
    return shown;
  };
  const char* kRules =
      "# mine\n"
      "account 9 BP\n"  // the household has no account 9
      "account 3 shell\n"
      "income 2 ACME*PAYROLL\n";
  // Shell: the rule's 3, not the last entry's 5; BP: no rule in use, no earlier entry.
  EXPECT_EQ(fields(kRules, "c"), (std::vector<std::string>{"3", " "}));
  EXPECT_EQ(fields(kRules, "d"), (std::vector<std::string>{"2", "2"}));  // one credit, round
  EXPECT_EQ(p.ReadFile("debits.dat"), debits);
  EXPECT_EQ(p.ReadFile("pursekep.que"), queue);
  // A damaged file: one box, and the last entry's account.
  EXPECT_EQ(fields("account 3 SHELL\naccount three BP\n", "c", true),
            (std::vector<std::string>{"box", "5", " "}));
  EXPECT_TRUE(ShownAtSomeKey(p, "Line 2 of pursekep.rul is no rule!"));
}

TEST(ImportedEntries, AnImportedEntryGetsTheFieldChecksBeforeItIsPosted) {
  // Imported while June was begun; now July is.
  ScenarioProgram p;
  SetUpHousehold(p, 7);
  p.WriteFile("pursekep.que",
              "PURSEKEEP IMPORT QUEUE 1\r\n"
              "Q\tD\tIX1\t2026-06-11\t\t3000\tGarage\t\r\n");
  const std::string queue = p.ReadFile("pursekep.que");
  p.NewRun();
  p.Type("c");
  p.Press(kF7);
  p.Type("3");
  p.Press(kF10);
  p.Press(kEnterKey);  // the message
  p.Run();
  EXPECT_TRUE(ScreenShows(p.ScreenAtKey(5), "This month has been closed out!"));
  // The date is blank and edited again; nothing was posted and the entry still waits.
  EXPECT_EQ(p.Bytes(9, 51, 55), "     ");
  EXPECT_EQ(p.screen().cursor_row(), 9);
  EXPECT_EQ(p.ReadFile("debits.dat"), "");
  EXPECT_EQ(p.ReadFile("pursekep.que"), queue);
}

// With nothing imported, F7 and F4 are keys the form does not use, as F3 is: the field
// being left is checked and the cursor stays.
TEST(ImportedEntries, WithoutAQueueTheFormIsAsAlwaysAndF7AndF4AreUnusedKeys) {
  const auto run = [](Key first, Key second, const char* queue) {
    ScenarioProgram p;
    SetUpHousehold(p, 6);
    if (queue) p.WriteFile("pursekep.que", queue);
    p.NewRun();
    p.Type("c");
    p.Press(kEnterKey);
    p.Type("13/45");  // a date the check refuses
    p.Press({first, kEnterKey, second});
    p.Run();
    return std::make_pair(p.RenderText() + p.RenderAttrs(), p.ReadFile("debits.dat"));
  };
  const Key kF3 = Extended(key::kF3);
  const auto unused = run(kF3, kF3, nullptr);
  EXPECT_EQ(run(kF7, kF4, nullptr), unused);
  // A queue whose entries are all done is no different.
  EXPECT_EQ(run(kF7, kF4,
                "PURSEKEEP IMPORT QUEUE 1\r\n"
                "P\tD\tIX1\t2026-06-11\t\t3000\tGarage\t\r\n"),
            unused);
  EXPECT_NE(unused.first.find(kFullFooter.substr(13, 52)), std::string::npos);
}

TEST(ImportedEntries, WithManyAccountsTheRightHandFooterCountsThem) {
  ScenarioProgram p;
  SetUpHousehold(p, 6, NumberedAccounts(18));
  p.WriteFile("pursekep.que",
              "PURSEKEEP IMPORT QUEUE 1\r\n"
              "Q\tD\tIX1\t2026-06-11\t\t3000\tGarage\t\r\n");
  p.NewRun();
  p.Type("c");
  p.Run();
  EXPECT_EQ(p.Bytes(23, 35, 78), std::string(4, '\xB0') + " <F7>=1 Imported <F10>=Save <ESC>=Exit" +
                                     std::string(2, '\xB0'));
}

TEST(ImportedEntries, ADamagedQueueGivesAMessageAndIsSetAside) {
  ScenarioProgram p;
  SetUpHousehold(p, 6);
  p.WriteFile("pursekep.que", "PURSEKEEP IMPORT QUEUE 1\r\nQ\tD\tnonsense\r\n");
  p.NewRun();
  p.Type("c");
  p.Press({kEnterKey, kF7});
  p.Run();
  EXPECT_TRUE(ScreenShows(p.ScreenAtKey(2), "The import queue is damaged!"));
  EXPECT_FALSE(p.HasFile("pursekep.que"));
  EXPECT_EQ(p.ReadFile("pursekep.que.bad"), "PURSEKEEP IMPORT QUEUE 1\r\nQ\tD\tnonsense\r\n");
  EXPECT_EQ(p.Bytes(23, 2, 79), kFullFooter);
  EXPECT_TRUE(p.Shows("Enter Checks and Debits"));
}

// A queue of `entries` waiting checks of June with long texts, some 450 bytes a line.
std::string LargeQueue(size_t entries) {
  std::string queue = "PURSEKEEP IMPORT QUEUE 1\r\n";
  const std::string text(200, 'w');
  for (size_t i = 0; i < entries; ++i)
    queue += "Q\tD\tIT" + std::to_string(i) + "\t2026-06-11\t\t3000\tGarage " + text + "\t" + text +
             "\r\n";
  return queue;
}

// A queue far above the bound of the program's text files but within its own is read, and an
// entry of it posted (the undo journal keeps the whole queue meanwhile); one that cannot be
// read (beyond the queue's bound, or a link the file layer does not follow) is set aside
// with one box, and the form goes on as without a queue.
TEST(ImportedEntries, ALargeQueueIsUsedAndOneThatCannotBeReadNeverBlocksTheForm) {
  {
    ScenarioProgram p;
    SetUpHousehold(p, 6);
    const std::string queue = LargeQueue(6000);
    ASSERT_GT(queue.size(), 2u << 20);
    p.WriteFile("pursekep.que", queue);
    p.NewRun();
    p.Type("c");
    p.Press(kF7);
    p.Type("3");
    p.Press({kF10, kEscKey});
    p.Run();
    EXPECT_NE(RowText(p.ScreenAtKey(2), 23).find("<F7> = Imported (6000)"), std::string::npos);
    EXPECT_EQ(p.ReadFile("debits.dat").size(), 65u);
    EXPECT_EQ(p.ReadFile("pursekep.que"), "PURSEKEEP IMPORT QUEUE 1\r\nP" + queue.substr(27));
  }
  const struct {
    const char* name;
    std::function<void(ScenarioProgram&)> plant;
  } cases[] = {
      {"beyond the bound",
       [](ScenarioProgram& p) {
         p.WriteFile("pursekep.que", LargeQueue(10000));
         ASSERT_GT(p.ReadFile("pursekep.que").size(), kMaxQueueBytes);
       }},
      {"a link",
       [](ScenarioProgram& p) {
         const auto elsewhere = p.dir().parent_path() / "elsewhere.que";
         std::ofstream(elsewhere, std::ios::binary) << LargeQueue(1);
         std::filesystem::create_symlink(elsewhere, p.dir() / "pursekep.que");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioProgram p;
    SetUpHousehold(p, 6);
    c.plant(p);
    // Two visits of the form, typing a check in the second.
    p.NewRun();
    p.Type("c");
    p.Press({kEnterKey, kEscKey});
    p.Type("c");
    for (std::string_view text : {"", "06/13", "Cafe", "", "5.50", "1"}) {
      p.Type(text);
      p.Press(kEnterKey);
    }
    p.Press({kF10, kEscKey});
    p.Run();
    size_t boxes = 0;
    for (size_t n = 1; n <= p.key_waits(); ++n)
      boxes += ScreenShows(p.ScreenAtKey(n), "The import queue is damaged!");
    EXPECT_EQ(boxes, 1u);
    EXPECT_FALSE(p.HasFile("pursekep.que"));
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::symlink_status(p.dir() / "pursekep.que.bad")));
    EXPECT_EQ(p.ReadFile("debits.dat").size(), 65u);
  }
}

TEST(ImportedEntries, TheDepositsFormTakesTheQueuedCreditsWithTheIncomeSuggested) {
  ScenarioProgram p;
  SetUpHouseholdWithIncomes(p, 6);
  // An earlier deposit from the employer, to income 1.
  p.NewRun();
  p.Type("d");
  for (std::string_view text : {"06/01", "Employer", "May pay", "1000", "1"}) {
    p.Type(text);
    p.Press(kEnterKey);
  }
  p.Press({kF10, kEscKey});
  p.Run();
  p.WriteFile("pursekep.que", kEarlierQueue);
  p.NewRun();
  p.Type("d");
  p.Press(kF7);
  p.Press({kF10, kEscKey});
  p.Run();
  const Screen& filled = p.ScreenAtKey(3);
  EXPECT_EQ(filled.Text(7, 49, 53), "06/12");
  EXPECT_EQ(filled.Text(9, 49, 73), FitField("EMPLOYER", 25));
  EXPECT_EQ(filled.Text(11, 49, 66), FitField("JUNE PAY", 18));
  EXPECT_EQ(filled.Text(15, 49, 49), "1");
  EXPECT_NE(RowText(filled, 23).find("<F7> = Imported (1)"), std::string::npos);
  const std::string credits = p.ReadFile("credits.dat");
  ASSERT_EQ(credits.size(), 130u);
  EXPECT_EQ(credits.substr(65), "99++++06/12 " + FitField("EMPLOYER", 25) +
                                    FitField("JUNE PAY", 18) + FitField("1200.00", 8) + "1 ");
  EXPECT_EQ(p.ReadFile("pursekep.que"),
            "PURSEKEEP IMPORT QUEUE 1\r\n"
            "Q\tD\tH20260610D1234:GROCER\t2026-06-10\t101\t1234\tGrocer\t\r\n"
            "P\tC\tH20260612C120000:EMPLOYER\t2026-06-12\t\t120000\tEmployer\tJune pay\r\n");
  // The check left in the queue waits for the checks form.
  EXPECT_EQ(p.Bytes(23, 2, 79).find("Imported"), std::string::npos);
}

}  // namespace
}  // namespace pk::test
