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

TEST_F(ConvertRenumber, NewNumbersReachDebitsAndTheIndexOnly) {
  UseFixture("v1-golden");
  const auto before = Folder();
  ChooseRenumber();
  Type("3");
  Enter();
  Type("1");
  Enter();
  Type("2");
  F10();
  Run();
  EXPECT_EQ(AccountFields(Read("debits.dat")),
            (std::vector<std::string>{"00|3 ", "00|1 ", "00|40", "00|2 ", "00|40", "00|5 "}));
  EXPECT_EQ(Read("debits.idx"), Lines({"6", "228", "2", "4", "301", "40", "3", "301", "5", "6",
                                       "302", "3", "1", "305", "1", "2", "310", "40", "5"}));
  EXPECT_EQ(Read("config.dat"), MarkedConfig(before.at("config.dat")));
  for (const char* name :
       {"$config.dat", "$account.bal", "credits.dat", "credits.idx", "accounts.bal"}) {
    EXPECT_EQ(Read(name), before.at(name)) << name;
  }
  EXPECT_EQ(Folder().size(), before.size());  // no temporary file left
  // The box is gone and the menu is back with its default footer.
  EXPECT_EQ(Row(9, 29, 50), AtKey(0).Text(9, 29, 50));
  EXPECT_EQ(Row(23), AtKey(0).Text(23));
  EXPECT_EQ(Row(14, 30, 49), "Exit Convert Program");
}

TEST_F(ConvertRenumber, UnchangedNumbersRewriteTheSameFilesAndMarkConfig) {
  UseFixture("v1-golden");
  const auto before = Folder();
  ChooseRenumber();
  F10();
  Choose(5, 3);  // a second time
  Run();
  EXPECT_EQ(Read("debits.dat"), before.at("debits.dat"));
  EXPECT_EQ(Read("debits.idx"), before.at("debits.idx"));
  EXPECT_EQ(Read("config.dat"), MarkedConfig(before.at("config.dat")));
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

TEST_F(ConvertRenumber, OldVersion2FilesGetZeroForAccountsNotShown) {
  // Three accounts shown; fields holding 20 stay 20 in debits.dat, while in the index every
  // number that is not 1..3, 40 or 99 becomes 0. A renumbered field loses its leading blank.
  UseFixture("v2");
  ChooseRenumber();
  Type("2");
  Enter();
  Type("3");
  Enter();
  Type("1");
  F10();
  Run();
  EXPECT_EQ(
      AccountFields(Read("debits.dat")),
      (std::vector<std::string>{"00|2 ", "20|0 ", "20|20", "1 |1 ", "00|20", "99|20", "00|40"}));
  EXPECT_EQ(Read("debits.idx"), Lines({"6", "402", "2", "1", "401", "0", "3", "401", "100", "4",
                                       "403", "0", "2", "405", "0", "5", "406", "99", "6"}));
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
            (std::vector<std::string>{"  |2 ", "  |1 ", "  |20", "  |3 ", "  |20", "0 |5 "}));
  EXPECT_EQ(Read("config.dat"), MarkedConfig(before.at("config.dat")));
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
  Run();
  for (int row = 8; row <= 16; ++row) EXPECT_EQ(Row(row, 20, 60), AtKey(0).Text(row, 20, 60));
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
