#include "budget/files/memos_file.h"

#include <gtest/gtest.h>

#include "budget/ui/start_up_files.h"
#include "support/test_program.h"

namespace pk {
namespace {

TEST(MemosFile, WrittenAndReadBackGivesTheSameEntries) {
  TestProgram t;
  State& s = t.state();
  s.Account(5).memo.payee = "RENT";
  s.Account(5).memo.item = "Monthly rent";
  s.Account(5).memo.amount = 450;
  s.Account(39).memo.payee = std::string(25, ' ');
  s.Account(39).memo.amount = 0.5f;
  s.Income(1).memo.payee = "ACME Corp.";
  s.Income(1).memo.item = "Pay";
  s.Income(1).memo.amount = 1520.37f;
  s.Income(9).memo.item = "Interest";
  s.Account(0).memo.payee = "slot zero";  // memory only
  s.Income(0).memo.payee = "slot zero";
  WriteMemos(t.program.files, t.program.state);
  EXPECT_TRUE(t.console.pause_screens().empty());  // no notice
  const std::string bytes = t.Read("$account.inf");
  const auto lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 144u);
  EXPECT_EQ(lines[12], "\"RENT\"");
  EXPECT_EQ(lines[13], "\"Monthly rent\"");
  EXPECT_EQ(lines[14], "450");
  EXPECT_EQ(lines[117], "\"ACME Corp.\"");
  EXPECT_EQ(lines[119], "1520.37");
  EXPECT_EQ(bytes.find("slot zero"), std::string::npos);

  Program other(t.screen, t.console, t.files, t.devices);
  other.state.Account(0).memo.payee = "kept";
  LoadMemos(other);
  for (int i = 1; i <= 39; ++i) {
    EXPECT_EQ(other.state.Account(i).memo.payee, s.Account(i).memo.payee) << i;
    EXPECT_EQ(other.state.Account(i).memo.item, s.Account(i).memo.item) << i;
    EXPECT_EQ(other.state.Account(i).memo.amount, s.Account(i).memo.amount) << i;
  }
  for (int j = 1; j <= 9; ++j) {
    EXPECT_EQ(other.state.Income(j).memo.payee, s.Income(j).memo.payee) << j;
    EXPECT_EQ(other.state.Income(j).memo.item, s.Income(j).memo.item) << j;
    EXPECT_EQ(other.state.Income(j).memo.amount, s.Income(j).memo.amount) << j;
  }
  EXPECT_EQ(other.state.Account(0).memo.payee, "kept");
}

TEST(MemosFile, TextsLongerThanTheirFieldsAreCut) {
  TestProgram t;
  WriteMemos(t.program.files, t.program.state);
  auto lines = Lines(t.Read("$account.inf"));
  lines[0] = "\"" + std::string(30, 'p') + "\"";
  lines[1] = "\"" + std::string(20, 'i') + "\"";
  lines[118] = "\"" + std::string(19, 'c') + "\"";
  t.Write("$account.inf", CrLfFile(lines));
  LoadMemos(t.program);
  EXPECT_EQ(t.state().Account(1).memo.payee, std::string(25, 'p'));
  EXPECT_EQ(t.state().Account(1).memo.item, std::string(18, 'i'));
  EXPECT_EQ(t.state().Income(1).memo.item, std::string(18, 'c'));
}

TEST(MemosFile, MissingFileIsWrittenEmptyWithTheMemorizedNotice) {
  TestProgram t;
  // Something under the notice, to be given back.
  t.screen.Color(14, 1);
  for (int row = 17; row <= 22; ++row) t.screen.PrintAt(row, 45, "under the notice ##");
  t.screen.Color(3, 2);
  t.screen.Locate(5, 7);
  // Copied after the colour and cursor are set, since the notice must give those back along with
  // the cells.
  const Screen before = t.screen;

  LoadMemos(t.program);

  std::string empty;
  // 39 debit and 9 credit entries make 48.
  for (int i = 0; i < 48; ++i) empty += "\"\"\r\n\"\"\r\n0\r\n";
  EXPECT_EQ(t.Read("$account.inf"), empty);
  ASSERT_EQ(t.console.pause_screens().size(), 1u);
  EXPECT_EQ(t.console.clock_ms(), 1000);
  const Screen& shown = t.console.pause_screens()[0];
  EXPECT_EQ(shown.At(18, 51), (Cell{201, 79}));
  EXPECT_EQ(shown.At(20, 64), (Cell{188, 79}));
  // The frame runs from column 51 to 64, which leaves exactly the twelve columns 52 to 63 for the
  // text with its blanks.
  EXPECT_EQ(shown.Text(19, 51, 64),
            "\xBA"
            " Memorized! "
            "\xBA");
  for (int col = 52; col <= 63; ++col) EXPECT_EQ(shown.At(19, col).attr, 79) << col;
  // The rest of the saved rectangle is as it was while the notice shows.
  EXPECT_EQ(shown.At(21, 49), before.At(21, 49));
  EXPECT_EQ(shown.At(18, 50), before.At(18, 50));
  EXPECT_TRUE(SameCells(t.screen, before));
  EXPECT_EQ(t.screen.attr(), before.attr());
  EXPECT_EQ(t.screen.cursor_row(), 5);
  EXPECT_EQ(t.screen.cursor_col(), 7);
}

}  // namespace
}  // namespace pk
