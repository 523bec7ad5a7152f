// "Reassign Account #'s": the account box, its checks and the renumbered files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/convert_harness.h"

namespace pk::convert::test {
namespace {

std::string Lines(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += item + "\r\n";
  return out;
}

// The receiving account and account fields of each record.
std::vector<std::string> AccountFields(const std::string& data) {
  std::vector<std::string> fields;
  for (size_t pos = 0; pos + 65 <= data.size(); pos += 65) {
    fields.push_back(data.substr(pos, 2) + "|" + data.substr(pos + 63, 2));
  }
  return fields;
}

// config.dat as read, with the version mark and the trailing integers as the renumbering
// writes them.
std::string MarkedConfig(std::string config) {
  config.replace(config.find("\"Reserved\""), 10, "\"X\"");
  const size_t tail = config.rfind("\r\n", config.size() - 3);
  const size_t before_tail = config.rfind("\r\n", tail - 1);
  return config.substr(0, before_tail + 2) + "0\r\n0\r\n";
}

class ConvertRenumber : public ConvertScenario {
 protected:
  void ChooseRenumber() { Choose(1, 3); }
};

TEST_F(ConvertRenumber, AccountBoxForFiveAccounts) {
  UseFixture("v1-golden");
  ChooseRenumber();
  Run();
  // 11 - 5 / 2 = 8.5, rounded to the even 8: rows 8 to 14.
  EXPECT_EQ(screen_.At(8, 31), (Cell{0xC9, 15}));
  EXPECT_EQ(screen_.At(14, 50), (Cell{0xBC, 15}));
  EXPECT_EQ(Row(8, 35, 46), "[ Accounts ]");
  EXPECT_EQ(Row(9, 33, 48), "Rent       =  1 ");
  EXPECT_EQ(Row(13, 33, 48), "Phone      =  5 ");
  EXPECT_EQ(screen_.At(10, 33).attr, 11);
  EXPECT_EQ(screen_.At(9, 47).attr, 112);  // the field of line 1 is being edited
  EXPECT_EQ(Row(9, 47, 48), "1 ");
  EXPECT_NE(Row(23).find(" Make Changes and Press <F10> to Save  -  <ESC> to Cancel "),
            std::string::npos);
}

// The items of a text file of the converter's layout, one a line.
std::vector<std::string> Items(const std::string& data) {
  std::vector<std::string> items;
  for (size_t at = 0; at < data.size();) {
    const size_t end = data.find("\r\n", at);
    items.push_back(data.substr(at, end - at));
    at = end == std::string::npos ? data.size() : end + 2;
  }
  return items;
}

// Renumbered after the conversion, every account goes to its new number with its entries: its
// name, type and budget (config.dat and $config.dat), its balance (accounts.bal and
// $account.bal) and its memorized entry, so that no entry lands under another account's name.
// The credits, which hold incomes, keep theirs, and the user is told which files changed.
TEST_F(ConvertRenumber, EachAccountMovesToItsNewNumberWithItsEntries) {
  UseFixture("v1-golden");
  std::string memos;
  for (int i = 1; i <= 39; ++i)
    memos += "\"payee " + std::to_string(i) + "\"\r\n\"item\"\r\n" + std::to_string(i) + "\r\n";
  for (int j = 1; j <= 9; ++j) memos += "\"\"\r\n\"\"\r\n0\r\n";
  Write("$account.inf", memos);
  const auto before = Folder();
  ChooseRenumber();
  Type("3");  // Rent becomes 3, Groceries 1, Car 2
  Enter();
  Type("1");
  Enter();
  Type("2");
  F10();
  Enter();  // at the notice of what changed
  Run();
  EXPECT_TRUE(Showed(13, 22, "Unchanged: credits.dat, credits.idx"));
  EXPECT_TRUE(Showed(10, 22, "debits.dat, debits.idx, config.dat,"));
  EXPECT_EQ(AccountFields(Read("debits.dat")),
            (std::vector<std::string>{"00|3 ", "00|1 ", "00|40", "00|2 ", "00|40", "00|5 "}));
  EXPECT_EQ(Read("debits.idx"), Lines({"6", "228", "2", "4", "301", "40", "3", "301", "5", "6",
                                       "302", "3", "1", "305", "1", "2", "310", "40", "5"}));
  // Each account's three lines (name, type, budget) at its new number.
  const auto old_config = Items(before.at("config.dat")),
             old_converted = Items(before.at("$config.dat"));
  const auto config = Items(Read("config.dat")), converted = Items(Read("$config.dat"));
  const int moved_to[] = {0, 3, 1, 2, 4, 5};
  for (int old = 1; old <= 5; ++old) {
    for (int k = 0; k < 3; ++k) {
      const size_t was = 3 + 3 * (old - 1) + k, now = 3 + 3 * (moved_to[old] - 1) + k;
      EXPECT_EQ(config[now], old_config[was]) << "config.dat, account " << old;
      EXPECT_EQ(converted[now], old_converted[was]) << "$config.dat, account " << old;
    }
  }
  EXPECT_EQ(config[1], "\"X\"");
  const auto old_balances = Items(before.at("$account.bal")),
             balances = Items(Read("$account.bal"));
  const auto old_early = Items(before.at("accounts.bal")), early = Items(Read("accounts.bal"));
  const auto old_memos = Items(memos), new_memos = Items(Read("$account.inf"));
  for (int old = 1; old <= 5; ++old) {
    const size_t was = static_cast<size_t>(old - 1), now = static_cast<size_t>(moved_to[old] - 1);
    EXPECT_EQ(balances[now], old_balances[was]) << "$account.bal, account " << old;
    EXPECT_EQ(std::stod(early[now]), std::stod(old_early[was])) << "accounts.bal, account " << old;
    EXPECT_EQ(new_memos[3 * now], old_memos[3 * was]) << "$account.inf, account " << old;
  }
  EXPECT_EQ(balances.size(), old_balances.size());
  EXPECT_EQ(balances.back(), old_balances.back());  // the begun month
  EXPECT_EQ(new_memos.size(), old_memos.size());
  for (const char* name : {"credits.dat", "credits.idx"}) EXPECT_EQ(Read(name), before.at(name));
  EXPECT_EQ(Folder().size(), before.size());  // no temporary file left
  // The boxes are gone and the menu is back with its default footer.
  EXPECT_EQ(Row(9, 20, 61), AtKey(0).Text(9, 20, 61));
  EXPECT_EQ(Row(23), AtKey(0).Text(23));
  EXPECT_EQ(Row(14, 30, 49), "Exit Convert Program");
}

// A number beyond those of the accounts shown would put the account where the budget program,
// which lists accounts 1 to its count of named ones, never shows it, and its entries with it.
TEST_F(ConvertRenumber, NumberBeyondTheShownAccountsIsRefused) {
  UseFixture("v1-golden");
  const auto before = Folder();
  ChooseRenumber();
  Enter();
  Type("9");  // Groceries, of five accounts, to 9
  F10();
  Enter();    // at the message: back on line 2
  Type("1");  // now a duplicate of line 1
  Run();
  EXPECT_TRUE(Showed(10, 24, Message("Use Acct. #'s 1 to 5 only!")));
  EXPECT_EQ(Folder(), before);
  EXPECT_EQ(screen_.cursor_row(), 10);  // line 2 is edited again
}

TEST_F(ConvertRenumber, UnchangedNumbersRewriteTheSameFilesAndMarkConfig) {
  UseFixture("v1-golden");
  const auto before = Folder();
  ChooseRenumber();
  F10();
  Enter();       // at the notice of what changed
  Choose(5, 3);  // a second time
  Run();
  EXPECT_EQ(Read("debits.dat"), before.at("debits.dat"));
  EXPECT_EQ(Read("debits.idx"), before.at("debits.idx"));
  EXPECT_EQ(Read("config.dat"), MarkedConfig(before.at("config.dat")));
  for (const char* name : {"$config.dat", "$account.bal", "accounts.bal", "credits.dat"})
    EXPECT_EQ(Read(name), before.at(name)) << name;
  EXPECT_TRUE(Showed(10, 24, Message("#'s have already been reassigned!")));
}

TEST_F(ConvertRenumber, DuplicateNumbersAreRefusedAndTheFirstLineEditedAgain) {
  UseFixture("v1-golden");
  const auto before = Folder();
  ChooseRenumber();
  Enter();    // line 1 keeps 1
  Type("1");  // line 2 becomes 1 too
  F10();
  Run();  // the keys end in the message box
  EXPECT_EQ(Row(10, 24, 55), Message("Duplicate Acct. #'s Found!"));
  EXPECT_EQ(Folder(), before);
}

TEST_F(ConvertRenumber, AfterTheDuplicateMessageLineOneIsEditedAndSaved) {
  UseFixture("v1-golden");
  ChooseRenumber();
  Enter();
  Type("1");
  F10();
  Enter();    // closes the message; back on line 1, which shows 1
  Type("2");  // line 1 becomes 2: the two accounts change places
  F10();
  Run();
  EXPECT_EQ(AccountFields(Read("debits.dat")),
            (std::vector<std::string>{"00|2 ", "00|1 ", "00|40", "00|3 ", "00|40", "00|5 "}));
}

TEST_F(ConvertRenumber, NumbersOutsideOneTo39BlankTheField) {
  for (const char* typed : {"0", "40", "$5", "-3"}) {
    SCOPED_TRACE(typed);
    TearDown();
    SetUp();
    UseFixture("v1-golden");
    ChooseRenumber();
    Type(typed);
    Enter();
    Run();
    EXPECT_EQ(Row(9, 47, 48), "  ");  // still on line 1, blank
    EXPECT_EQ(screen_.At(9, 47).attr, 112);
    EXPECT_EQ(screen_.cursor_row(), 9);
  }
}

TEST_F(ConvertRenumber, UpAndDownMoveBetweenLinesAndStopAtTheEnds) {
  UseFixture("v1-golden");
  ChooseRenumber();
  Up();  // line 1 stays
  Type("9");
  Down();  // line 2
  Down();
  Down();
  Down();
  Down();  // line 5 stays
  Type("8");
  Up();  // line 4
  Run();
  EXPECT_EQ(screen_.cursor_row(), 12);
  EXPECT_EQ(Row(9, 47, 48), "9 ");
  EXPECT_EQ(Row(13, 47, 48), "8 ");
  EXPECT_EQ(screen_.At(9, 47).attr, 11);  // printed back in the line's colours
}

TEST_F(ConvertRenumber, EscCancelsWithoutWritingAnything) {
  UseFixture("v1-golden");
  const auto before = Folder();
  ChooseRenumber();
  Type("3");
  Enter();
  Esc();
  Run();
  EXPECT_EQ(Folder(), before);
  EXPECT_EQ(Row(9, 29, 50), AtKey(0).Text(9, 29, 50));
}

TEST_F(ConvertRenumber, NumbersNotShownKeepTheirNumberInTheEntriesAndTheIndex) {
  // Three accounts shown. Fields holding other numbers (20 of an unconverted version 2.x set,
  // or an account beyond those shown) keep them, in debits.dat and in the index alike, which
  // the DOS program made 0 there (a debit read as a month-begin marker). A renumbered field
  // loses its leading blank.
  UseFixture("v2");
  const auto before = Folder();
  ChooseRenumber();
  Type("2");
  Enter();
  Type("3");
  Enter();
  Type("1");
  F10();
  Run();
  const auto old_fields = AccountFields(before.at("debits.dat"));
  EXPECT_EQ(AccountFields(Read("debits.dat")),
            (std::vector<std::string>{"00|2 ", old_fields[1], "20|20", "1 |1 ", "00|20", "99|20",
                                      "00|40"}));
  EXPECT_EQ(Read("debits.idx"), Lines({"6", "402", "2", "1", "401", "2000", "3", "401", "100", "4",
                                       "403", "2005", "2", "405", "20", "5", "406", "2099", "6"}));
}

TEST_F(ConvertRenumber, MissingIndexIsReportedAfterDebitsAndConfigAreWritten) {
  UseFixture("v1");
  const auto before = Folder();
  ChooseRenumber();
  Type("2");
  Enter();
  Type("1");
  F10();
  Run();  // the keys end in the message box
  EXPECT_TRUE(Showed(10, 24, Message("DEBITS.IDX file does not exist!")));
  EXPECT_EQ(AccountFields(Read("debits.dat")),
            (std::vector<std::string>{"  |2 ", "  |1 ", "  |20", "  |3 ", "  |20", "07|5 "}));
  // The first two accounts changed places in config.dat as well.
  std::vector<std::string> swapped = Items(MarkedConfig(before.at("config.dat")));
  for (size_t k = 3; k < 6; ++k) std::swap(swapped[k], swapped[k + 3]);
  EXPECT_EQ(Items(Read("config.dat")), swapped);
  EXPECT_FALSE(Has("debits.idx"));
}

TEST_F(ConvertRenumber, OneAccountBoxAndTheWorkingNoticeLeaveNoTrace) {
  // With one account the box covers rows 10 to 13, the working notice rows 11 to 14.
  UseFixture("v1-golden");
  std::string config = Read("config.dat");
  config.replace(config.find("\r\n5\r\n"), 5, "\r\n1\r\n");
  Write("config.dat", config);
  ChooseRenumber();
  F10();
  Enter();  // at the notice of what changed
  Run();
  for (int row = 7; row <= 17; ++row) EXPECT_EQ(Row(row, 20, 61), AtKey(0).Text(row, 20, 61));
  EXPECT_NE(Read("config.dat").find("\"X\""), std::string::npos);
}

TEST_F(ConvertRenumber, TwentyOrMoreAccountsShowNineteenLines) {
  UseFixture("v1-golden");
  std::string config = Read("config.dat");
  config.replace(config.find("\r\n5\r\n"), 5, "\r\n25\r\n");
  Write("config.dat", config);
  ChooseRenumber();
  Run();
  EXPECT_EQ(screen_.At(2, 31).ch, 0xC9);
  EXPECT_EQ(screen_.At(22, 50).ch, 0xBC);
  EXPECT_EQ(Row(21, 33, 48), "           =  19");
}

}  // namespace
}  // namespace pk::convert::test
