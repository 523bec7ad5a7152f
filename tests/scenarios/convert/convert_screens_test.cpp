// The converter's desktop, menu, message box, month prompt and removal of the old files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "basic/text.h"
#include "support/convert_harness.h"
#include "support/faulty_file_system.h"

namespace pk::convert::test {
namespace {

// Drives the converter with scripted keys and compares the characters, colours and files it leaves
// with the expected ones. A test queues any keys before calling Run, which goes on until the
// program ends or the keys run out. AtKey(i) gives the screen as it stood at key wait i, counted
// from 0, while screen_ and Row show the last state. A colour is one number, foreground plus 16
// times background, so 63 is 15 on 3.
constexpr char kShade = static_cast<char>(176);

class ConvertScreens : public ConvertScenario {};

// Gives the number of the one highlighted menu item, 0 when there is none and -1 when there are
// several: a second match turns found into -1, which counts as true, so it stays -1.
int Highlighted(const Screen& s) {
  int found = 0;
  for (int item = 1; item <= 5; ++item) {
    if (s.At(9 + item, 30).attr == 15) found = found ? -1 : item;
  }
  return found;
}

TEST_F(ConvertScreens, ColourDesktopAndMenu) {
  UseFixture("v1");  // display flag 1
  Run();
  const std::string title = " PURSEKEEP - Convert Files Utility  v3.0 ";  // 41 characters
  // Padded to 79 and the first character dropped.
  EXPECT_EQ(Row(2, 2, 79), std::string(18, kShade) + title + std::string(19, kShade));
  EXPECT_EQ(Row(23, 2, 79), std::string(21, kShade) + " Use \x18\x19 to Select Desired Function " +
                                std::string(22, kShade));
  EXPECT_EQ(screen_.At(2, 2).attr, 15 + 16 * 1);
  EXPECT_EQ(screen_.At(1, 1), (Cell{0xC9, 23}));
  EXPECT_EQ(screen_.At(4, 1), (Cell{0xC9, 23}));
  EXPECT_EQ(screen_.At(21, 80), (Cell{0xBC, 23}));
  EXPECT_EQ(screen_.At(5, 2), (Cell{' ', 23}));
  EXPECT_EQ(screen_.At(25, 1), (Cell{' ', 7}));
  // The menu box: rows 9-15, columns 26-56.
  EXPECT_EQ(screen_.At(9, 26), (Cell{0xC9, 63}));
  EXPECT_EQ(screen_.At(15, 56), (Cell{0xBC, 63}));
  const char* items[] = {"Convert V1.x to V3.0", "Convert V2.x to V3.0", "Reassign Account #'s",
                         "Delete All Unused Files", "Exit Convert Program"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Row(10 + i, 28, 54), "  " + FitField(items[i], 23) + "  ");
    EXPECT_EQ(screen_.At(10 + i, 28).attr, i == 0 ? 15 : 1 + 16 * 3) << i;
  }
  EXPECT_EQ(screen_.At(10, 24), (Cell{' ', 23}));  // no shadow in colour
}

TEST_F(ConvertScreens, MonochromeDesktopHasShadeAndMenuShadow) {
  UseFixture("v2");  // display flag 0
  Run();
  EXPECT_EQ(Row(5, 2, 79), std::string(78, kShade));
  EXPECT_EQ(Row(20, 2, 79), std::string(78, kShade));
  EXPECT_EQ(screen_.At(5, 2).attr, 7);
  EXPECT_EQ(screen_.At(4, 1), (Cell{0xC9, 7}));
  EXPECT_EQ(screen_.At(9, 26), (Cell{0xC9, 112}));
  EXPECT_EQ(screen_.At(11, 28).attr, 0 + 16 * 7);
  EXPECT_EQ(screen_.At(10, 30).attr, 15);  // highlighted
  // The shadow is the box moved one row down and two columns left: rows 9-15 become 10-16 and
  // columns 26-56 become 24-54. The cells just past it, (16, 55) and (9, 24), must still show the
  // shade.
  for (int row = 10; row <= 16; ++row) {
    EXPECT_EQ(screen_.At(row, 24), (Cell{' ', 0})) << row;
    EXPECT_EQ(screen_.At(row, 25), (Cell{' ', 0})) << row;
  }
  EXPECT_EQ(screen_.At(16, 26), (Cell{' ', 0}));
  EXPECT_EQ(screen_.At(16, 54), (Cell{' ', 0}));
  EXPECT_EQ(screen_.At(16, 55).ch, 176);
  EXPECT_EQ(screen_.At(9, 24).ch, 176);
}

TEST_F(ConvertScreens, MenuKeysMoveWithWrapAndEscIsIgnored) {
  UseFixture("v1");
  Up();       // 1 -> 5
  Down();     // 5 -> 1
  Down(2);    // 3
  Esc();      // ignored
  Type("P");  // the letters whose codes are Down and Up do not move it
  Type("H");
  console_.Press(Plain('x'));  // ignored
  const Outcome outcome = Run();
  EXPECT_FALSE(outcome.ended);
  // One entry for the first wait and one after each of the eight keys: Up wraps to 5, Down wraps
  // to 1, two Downs reach 3, and the last four keys leave it there.
  const int want[] = {1, 5, 1, 2, 3, 3, 3, 3, 3};
  ASSERT_EQ(KeyWaits(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(Highlighted(AtKey(i)), want[i]) << i;
  EXPECT_EQ(AtKey(0).cursor_row(), 1);
  EXPECT_EQ(AtKey(0).cursor_col(), 1);
}

TEST_F(ConvertScreens, ExitItemClearsTheScreenAndEnds) {
  UseFixture("v1");
  const auto before = Folder();
  Up();
  Enter();
  const Outcome outcome = Run();
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.status, 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' '));
  EXPECT_EQ(screen_.At(12, 40).attr, 7);
  EXPECT_EQ(Folder(), before);
}

// Choosing item 1 and closing the box give three waits: menu, box, menu again. The box, rows 9-15
// and columns 20-60, is wider than the menu, so both menu and desktop cells must come back.
TEST_F(ConvertScreens, MessageBoxGivesBackTheCellsItCovered) {
  UseFixture("v1-golden");
  Choose(1, 1);  // "Version 3.0 Files Exist!"
  Enter();       // closes it
  Run();
  ASSERT_EQ(KeyWaits(), 3u);
  const Screen& box = AtKey(1);
  EXPECT_EQ(box.Text(10, 24, 55), Message("Version 3.0 Files Exist!"));
  EXPECT_EQ(box.At(9, 20), (Cell{0xC9, 79}));
  EXPECT_EQ(box.At(15, 60), (Cell{0xBC, 79}));
  EXPECT_EQ(box.At(10, 24).attr, 79);
  EXPECT_EQ(box.At(11, 21), (Cell{' ', 79}));
  // Closed: every cell is as before except the colours of the two items whose highlight moved.
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      // Row 10 holds item 1, highlighted at first, and row 14 holds item 5, highlighted after the
      // message; in these two only the characters can be equal.
      const bool item = (row == 10 || row == 14) && col >= 28 && col <= 54;
      if (item) {
        ASSERT_EQ(screen_.At(row, col).ch, AtKey(0).At(row, col).ch) << row << "," << col;
      } else {
        ASSERT_EQ(screen_.At(row, col), AtKey(0).At(row, col)) << row << "," << col;
      }
    }
  }
  EXPECT_EQ(Highlighted(screen_), 5);
}

TEST_F(ConvertScreens, EscInTheMessageBoxEndsTheProgram) {
  UseFixture("v1-golden");
  Choose(1, 2);
  Esc();
  const Outcome outcome = Run();
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(Row(10), std::string(80, ' '));
}

// No fixture is loaded, so the folder is empty. Whichever key closes the message, the end is the
// same: status 1 and still no file, so the second pass starts from the same empty folder.
TEST_F(ConvertScreens, WithoutConfigDatItOnlyTellsAndEnds) {
  for (bool esc : {false, true}) {
    SCOPED_TRACE(esc);
    if (esc) {
      Esc();
    } else {
      Enter();
    }
    const Outcome outcome = Run();
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(Showed(10, 24, Message("CONFIG.DAT file was not found!")));
    EXPECT_EQ(Row(10), std::string(80, ' '));
    EXPECT_TRUE(Folder().empty());
  }
}

// Here config.dat exists but ends after one line, so the start gets past the missing-file message
// and fails while reading, which shows the error box instead and also gives status 1.
TEST_F(ConvertScreens, DamagedConfigDatAtStartGivesTheErrorBox) {
  Write("config.dat", "\"1\"\r\n");
  Enter();
  const Outcome outcome = Run();
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(Showed(7, 35, "E R R O R !"));
  EXPECT_TRUE(Showed(8, 34, "( 1498 - 13)"));
}

TEST_F(ConvertScreens, MonthPromptLayout) {
  UseFixture("v1");
  Choose(1, 1);
  Run();
  EXPECT_EQ(Row(11, 25, 56), "Enter the month during which you");
  EXPECT_EQ(Row(12, 25, 57), "made your last entry into the old");
  EXPECT_EQ(Row(13, 25, 51), "version of PURSEKEEP (1-12)");
  EXPECT_EQ(screen_.At(10, 20), (Cell{0xC9, 47}));
  EXPECT_EQ(screen_.At(14, 61), (Cell{0xBC, 47}));
  EXPECT_EQ(screen_.At(11, 25).attr, 15 + 16 * 2);
  EXPECT_EQ(Row(13, 53, 54), "  ");
  EXPECT_EQ(screen_.At(13, 53).attr, 112);  // being edited
}

struct MonthCase {
  const char* name;
  const char* typed;  // then Enter; "\x1b" alone is Esc
  bool ends;          // the program ends without converting
};

class ConvertMonth : public ConvertScenario, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(ConvertMonth, EndsOrConverts) {
  const MonthCase& c = GetParam();
  UseFixture("v1");
  const auto before = Folder();
  Choose(1, 1);
  Type(c.typed);
  // Esc acts by itself, so no Enter follows it. Making a std::string compares the characters;
  // comparing two char pointers would compare addresses.
  if (std::string(c.typed) != "\x1b") Enter();
  const Outcome outcome = Run();
  // Esc, an empty field, a1 and 0 all leave without touching the folder, unlike 13 or -1, which
  // bring a message and another try.
  if (c.ends) {
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(Folder(), before);
    EXPECT_EQ(Row(13), std::string(80, ' '));
  } else {
    EXPECT_FALSE(outcome.ended);
    EXPECT_EQ(Row(11, 31, 49), "Conversion Complete");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Typed, ConvertMonth,
    ::testing::Values(MonthCase{"Esc", "\x1b", true}, MonthCase{"Empty", "", true},
                      MonthCase{"Letter", "a1", true}, MonthCase{"Zero", "0", true},
                      MonthCase{"One", "1", false}, MonthCase{"Twelve", "12", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConvertScreens, MonthOutOfRangeAsksAgainOnABlankField) {
  UseFixture("v1");
  Choose(1, 1);
  Type("13");
  Enter();
  Enter();  // closes the message
  Type("-1");
  Enter();
  Enter();
  Type("7");
  Enter();
  Run();
  EXPECT_TRUE(Showed(10, 24, Message("Month must be between 1 and 12.")));
  EXPECT_EQ(Row(11, 31, 49), "Conversion Complete");
  const std::string balances = Read("$account.bal");
  // The last line of $account.bal is the accepted month: the final three bytes are 7, CR and LF,
  // from the third try and not from 13 or -1.
  EXPECT_EQ(balances.substr(balances.size() - 3), "7\r\n");
}

TEST_F(ConvertScreens, RemovalAfterTwoYesDeletesTheOldFilesAndEnds) {
  UseFixture("v1-golden");
  // An extra file to be removed: want below is built from the fixture set, not from this folder,
  // so pursecfg.exe must be gone for the two to match.
  Write("pursecfg.exe", "MZ");
  Choose(1, 4);
  Type("y");
  Type("Y");
  const Outcome outcome = Run();
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(Showed(9, 22, "All previous version files that are"));
  EXPECT_TRUE(Showed(10, 22, "not needed will be deleted and further"));
  EXPECT_TRUE(Showed(11, 22, "use of $CONVERT will not be possible."));
  EXPECT_TRUE(Showed(13, 31, "Press (y)es or (N)o"));
  EXPECT_TRUE(Showed(13, 31, "Are You Sure? (y/N)"));
  EXPECT_EQ(AtKey(4).At(8, 18), (Cell{0xC9, 78}));
  EXPECT_EQ(AtKey(4).At(9, 22).attr, 14 + 16 * 4);
  EXPECT_EQ(Row(11, 27, 53), "--==CONVERSION COMPLETE==--");
  EXPECT_EQ(farewell_, "--==CONVERSION COMPLETE==--\n\n\n");
  auto want = FilesIn(FixtureSet("v1-golden"));
  // Losing config.dat is what keeps the converter from starting again, as a start without it only
  // shows a message and ends with status 1.
  want.erase("config.dat");
  want.erase("accounts.bal");
  EXPECT_EQ(Folder(), want);

  // The converter cannot start again.
  Enter();
  const Outcome again = Run();
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(Showed(10, 24, Message("CONFIG.DAT file was not found!")));
}

// Makes a file immutable (neither removed nor opened for writing, even by root); false where
// the file system or the user cannot.
bool MakeImmutable(const fs::path& path, bool immutable = true) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return done;
}

// A file that cannot be removed (a link in place of pursecfg.exe, an immutable config.dat, a
// removal the disk refuses) is named, the others are put back, no journal is left, and the
// converter goes on: all three or none.
TEST_F(ConvertScreens, RemovalThatFailsForOneFileRemovesNoneAndNamesIt) {
  const struct {
    const char* what;
    bool link;       // pursecfg.exe is a link
    bool immutable;  // config.dat is immutable
    long unlink_no;  // else this removal fails (1 pursecfg.exe, 2 config.dat, 3 accounts.bal)
    const char* message;
  } cases[] = {
      {"a link as pursecfg.exe", true, false, 0, "PURSECFG.EXE could not be deleted!"},
      {"an immutable config.dat", false, true, 0, "CONFIG.DAT could not be deleted!"},
      {"accounts.bal, the last, refused", false, false, 3, "ACCOUNTS.BAL could not be deleted!"},
      {"config.dat refused", false, false, 2, "CONFIG.DAT could not be deleted!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    UseFixture("v1-golden");
    if (c.link)
      fs::create_symlink("config.dat", dir_ / "pursecfg.exe");
    else
      Write("pursecfg.exe", "MZ");
    if (c.immutable && !MakeImmutable(dir_ / "config.dat")) {
      std::cout << "[ skipped  ] " << c.what << ": this file system or user cannot make a file "
                << "immutable\n";
      continue;
    }
    PosixFileSystem real;
    FaultyFileSystem faulty(real);
    if (c.unlink_no > 0) faulty.FailAt(c.unlink_no, EPERM, false, FaultyFileSystem::Op::kUnlink);
    file_system_ = &faulty;
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(dir_))
      before[entry.path().filename().string()] =
          entry.is_symlink() ? "-> link" : Slurp(entry.path());
    Choose(1, 4);
    Type("yY");
    Type(" ");  // at the message
    const Outcome outcome = Run();
    file_system_ = nullptr;
    EXPECT_FALSE(outcome.ended);
    EXPECT_TRUE(Showed(10, 24, Message(c.message)));
    EXPECT_TRUE(farewell_.empty());
    std::map<std::string, std::string> after;
    for (const auto& entry : fs::directory_iterator(dir_))
      after[entry.path().filename().string()] =
          entry.is_symlink() ? "-> link" : Slurp(entry.path());
    if (c.immutable) MakeImmutable(dir_ / "config.dat", false);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Highlighted(screen_), 5);
  }
}

TEST_F(ConvertScreens, RemovalDeclinedAtEitherQuestionDeletesNothing) {
  for (const char* answers : {"n", "\r", "yn", "y\x1b"}) {
    SCOPED_TRACE(answers);
    // Starts each answer from a new scenario. The framework itself calls SetUp before the test and
    // TearDown after it, so closing first and opening second keeps the calls paired.
    TearDown();
    SetUp();
    UseFixture("v1-golden");
    const auto before = Folder();
    Choose(1, 4);
    Type(answers);
    const Outcome outcome = Run();
    EXPECT_FALSE(outcome.ended);
    EXPECT_EQ(Folder(), before);
    EXPECT_EQ(Row(9), AtKey(0).Text(9));  // the box is gone
    EXPECT_EQ(Row(13, 20, 60), AtKey(0).Text(13, 20, 60));
    EXPECT_EQ(Highlighted(screen_), 5);
  }
}

}  // namespace
}  // namespace pk::convert::test
