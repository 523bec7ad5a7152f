#include "budget/utilities/resets.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "basic/error.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/memos_file.h"
#include "budget/files/month_index.h"
#include "budget/files/transaction_record.h"
#include "budget/ui/color_scheme.h"
#include "budget/ui/start_up_files.h"
#include "platform/file_system.h"
#include "support/faulty_file_system.h"
#include "support/test_program.h"

namespace pk {
namespace {

// A program in use: configured accounts, balances, entries and memorized entries, all saved.
void UseTheProgram(TestProgram& t) {
  LoadConfig(t.program);
  SetColorScheme(t.program);
  State& s = t.state();
  s.Account(2).name = "Rent      ";
  s.Account(2).budget = 450;
  s.AccountCount = 2;
  s.Income(2).name = "Salary    ";
  s.IncomeCount = 2;
  s.Account(2).balance = 12.5f;
  s.ExpendableBalance = 3;
  s.CurrentMonth = 6;
  s.Account(2).memo.payee = "RENT";
  s.Account(2).memo.amount = 450;
  s.Income(2).memo.payee = "ACME";
  s.DebitIndex[1] = {615, 2, 1};
  s.DebitIndex.count = 1;
  s.CreditIndex[1] = {601, 2, 1};
  s.CreditIndex.count = 1;
  SaveConfig(t.program.files, t.program.state);
  SaveBalances(t.program.files, t.program.state);
  WriteMemos(t.program.files, t.program.state);
  SaveDebitIndex(t.program.files, t.program.state);
  SaveCreditIndex(t.program.files, t.program.state);
  const TransactionRecord record{"00", "1001", "06/15 ", "RENT", "June", "450", "2"};
  t.files.OpenRecords("debits.dat").Write(1, record.Bytes());
  t.files.OpenRecords("credits.dat").Write(1, record.Bytes());
  t.screen.Color(7, 1);
  t.screen.Clear();
  t.screen.PrintAt(10, 20, "the utilities menu is here");
}

TEST(ConfigDataReset, BothYesGivesTheFilesOfAFirstStart) {
  TestProgram t;
  UseTheProgram(t);
  const Screen before = t.screen;
  TestProgram fresh;
  LoadConfig(fresh.program);

  t.console.Type("yY");
  EXPECT_TRUE(ResetConfigData(t.program));
  EXPECT_EQ(t.Snapshot(), fresh.Snapshot());
  EXPECT_TRUE(SameCells(t.screen, before));

  const State& s = t.state();
  EXPECT_EQ(s.Account(2).name, std::string(10, ' '));
  EXPECT_EQ(s.AccountCount, 1);
  EXPECT_EQ(s.IncomeCount, 1);
  EXPECT_EQ(s.Account(2).balance, 0.0f);
  EXPECT_EQ(s.ExpendableBalance, 0.0f);
  EXPECT_EQ(s.CurrentMonth, 0);
  EXPECT_EQ(s.DebitIndex.count, 0);
  EXPECT_EQ(s.CreditIndex.count, 0);
  EXPECT_EQ(s.Account(2).memo.payee, "");
  EXPECT_EQ(s.Account(2).memo.amount, 0.0f);
  EXPECT_EQ(s.Income(2).memo.payee, "");
}

// The console keeps a copy of the screen for each key it is asked for, so both questions can be
// examined after the window is gone.
TEST(ConfigDataReset, AsksTwiceInTheWarningWindow) {
  TestProgram t;
  UseTheProgram(t);
  t.console.Type("yy");
  ResetConfigData(t.program);
  ASSERT_EQ(t.console.key_screens().size(), 2u);
  struct Shown {
    int question, row, col;
    std::string text;
  };
  // The second set of texts is padded with spaces to cover the first: its lines are 38 characters
  // over at most 37, and its prompt is 31 over 30.
  const Shown texts[] = {
      {0, 9, 22, "You have elected to reset the program"},
      {0, 10, 22, "Configuration and Data Files.  All of"},
      {0, 11, 22, "your created files will be lost!"},
      {0, 13, 26, "Do you wish to continue (y/N)?"},
      {1, 9, 22, " This is a DRASTIC action.  All the   "},
      {1, 10, 22, " credits and debits entries you have  "},
      {1, 11, 22, " entered will be lost!                "},
      {1, 13, 26, "     Are You Sure (y/N)?       "},
  };
  for (const Shown& x : texts) {
    const Screen& screen = t.console.key_screens()[x.question];
    // The last column is inclusive: 37 characters from column 22 end at 22 + 37 - 1 = 58.
    const int last = x.col + static_cast<int>(x.text.size()) - 1;
    EXPECT_EQ(screen.Text(x.row, x.col, last), x.text);
    EXPECT_EQ(screen.At(x.row, x.col).attr, 15 + 16 * 4) << x.text;
  }
  // Opposite corners of the double-line frame, which place the window at rows 8 to 14 and columns
  // 17 to 63. Attribute 78 is 14 + 16 * 4, the same background as the texts with another
  // foreground.
  EXPECT_EQ(t.console.key_screens()[0].At(8, 17), (Cell{201, 78}));
  EXPECT_EQ(t.console.key_screens()[0].At(14, 63), (Cell{188, 78}));
}

TEST(ConfigDataReset, DecliningEitherQuestionChangesNothing) {
  const std::vector<std::vector<Key>> answers = {
      {Plain('n')},
      {Plain(key::kEnter)},
      {Plain('y'), Plain('N')},
      {Plain('Y'), Plain(key::kEsc)},
      {Extended('y')},  // an extended key with the code of y is not a y
  };
  for (const auto& keys : answers) {
    TestProgram t;
    UseTheProgram(t);
    const auto files_before = t.Snapshot();
    const Screen screen_before = t.screen;
    for (Key k : keys) t.console.Press(k);
    EXPECT_FALSE(ResetConfigData(t.program));
    EXPECT_EQ(t.console.keys_left(), 0u);
    EXPECT_EQ(t.Snapshot(), files_before);
    EXPECT_TRUE(SameCells(t.screen, screen_before));
    EXPECT_EQ(t.state().Account(2).name, "Rent      ");
    EXPECT_EQ(t.state().Account(2).balance, 12.5f);
    EXPECT_EQ(t.state().DebitIndex.count, 1);
    EXPECT_EQ(t.state().Account(2).memo.payee, "RENT");
  }
}

// A reset that a disk error cuts short leaves the files as they were, and so what the program
// holds: it goes on (after the error box) with the accounts, balances and entries of its files.
TEST(ConfigDataReset, CutShortByADiskErrorKeepsTheTablesAsTheFiles) {
  TestProgram t;
  UseTheProgram(t);
  const auto files_before = t.Snapshot();
  PosixFileSystem posix;
  FaultyFileSystem faulty(posix);
  Files files(faulty, t.dir);
  Program program(t.screen, t.console, files, t.devices);
  program.state = t.state();
  faulty.FailAt(3, ENOSPC, /*lasting=*/true, FaultyFileSystem::Op::kWrite);
  t.console.Type("yy");
  EXPECT_THROW(ResetConfigData(program), BasicError);
  EXPECT_EQ(t.Snapshot(), files_before);
  const State& s = program.state;
  EXPECT_EQ(s.Account(2).name, "Rent      ");
  EXPECT_EQ(s.AccountCount, 2);
  EXPECT_EQ(s.Income(2).name, "Salary    ");
  EXPECT_EQ(s.Account(2).balance, 12.5f);
  EXPECT_EQ(s.CurrentMonth, 6);
  EXPECT_EQ(s.DebitIndex.count, 1);
  EXPECT_EQ(s.CreditIndex.count, 1);
  EXPECT_EQ(s.Account(2).memo.payee, "RENT");
}

TEST(ConfigDataReset, FilesAlreadyMissingArePassedOverAndCreated) {
  TestProgram t;
  UseTheProgram(t);
  // One index, one record file and the memorized entries are removed, so the reset meets a gap in
  // each kind of file.
  std::filesystem::remove(t.Path("credits.idx"));
  std::filesystem::remove(t.Path("debits.dat"));
  std::filesystem::remove(t.Path("$account.inf"));
  t.console.Type("yy");
  EXPECT_TRUE(ResetConfigData(t.program));
  EXPECT_EQ(t.Read("credits.idx"), "0\r\n");
  EXPECT_TRUE(t.Has("debits.dat"));
  EXPECT_EQ(t.Read("debits.dat"), "");
  EXPECT_EQ(Lines(t.Read("$account.inf")).size(), 144u);
}

TEST(ConfigDataReset, UpperCaseFileNamesFromADiskAreResetToo) {
  TestProgram t;
  UseTheProgram(t);
  // On a file system that distinguishes case, a reset looking only for the small-letter name would
  // leave this file and its record behind.
  std::filesystem::rename(t.Path("debits.dat"), t.Path("DEBITS.DAT"));
  t.console.Type("yy");
  ResetConfigData(t.program);
  // Joining both spellings accepts either name for the file afterwards, as long as no record is
  // left under one of them.
  EXPECT_EQ(t.Read("DEBITS.DAT") + t.Read("debits.dat"), "");
}

}  // namespace
}  // namespace pk
