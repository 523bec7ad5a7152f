// Get Files From Drive A: and End of Year: the questions, drive A: not ready, a restore that
// lacks a file, a complete restore with its restart, and an end of year that succeeds or fails
// part-way.
#include "budget/utilities/restore_year_end.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "basic/error.h"
#include "budget/files/backup_sets.h"
#include "budget/files/month_index.h"
#include "budget/files/transaction_record.h"
#include "budget/shell/shell_screens.h"
#include "budget/ui/drive_a_messages.h"
#include "budget/ui/posting_notices.h"
#include "platform/color_slots.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

namespace fs = std::filesystem;

const char* const kSevenFiles[] = {"$account.bal", "$config.dat", "$account.inf", "debits.dat",
                                   "credits.dat",  "debits.idx",  "credits.idx"};

// A household in December with a debit and a credit on file.
void SetUpYear(ScenarioProgram& p, int current_month = 12) {
  SetUpHousehold(p, current_month);
  DebitFields fields{"1001", "12/05", "Grocer", "Food", "25", "1"};
  ASSERT_TRUE(PostDebit(p.program(), fields, "00"));
  SaveDebitIndex(p.program().files, p.program().state);
  const TransactionRecord credit{"99", "++++", "12/01 ", "ACME", "Salary", "1000", "1"};
  p.files().OpenRecords("credits.dat").Write(1, credit.Bytes());
  State& s = p.state();
  s.CreditIndex[1] = {1201, 1, 1};
  s.CreditIndex.count = 1;
  SaveCreditIndex(p.program().files, p.program().state);
}

std::map<std::string, std::string> DriveABytes(const ScenarioProgram& p) {
  std::map<std::string, std::string> files;
  for (const auto& name : p.DriveAFileNames())
    if (fs::is_regular_file(p.drive_a() / name)) files[name] = p.DriveAFile(name);
  return files;
}

// The working files copied to drive A: as the exit backup would leave them.
void BackUp(ScenarioProgram& p) {
  for (const char* name : kSevenFiles)
    fs::copy_file(p.dir() / name, p.drive_a() / name, fs::copy_options::overwrite_existing);
}

Outcome Restore(ScenarioProgram& p, int& result) {
  result = -1;
  return p.Call([&] { RestoreFromA(p.program(), result); });
}

Outcome YearEnd(ScenarioProgram& p) {
  return p.Call([&] { EndOfYear(p.program()); });
}

// The backup on drive A: is the household of March; the working folder has gone on since.
class RestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpHousehold(p, 3);
    BackUp(p);
    backup = DriveABytes(p);
    SetUpHousehold(p, 5, NumberedAccounts(2));
    DebitFields fields{"1001", "05/05", "Grocer", "Food", "25", "1"};
    ASSERT_TRUE(PostDebit(p.program(), fields, "00"));
    SaveDebitIndex(p.program().files, p.program().state);
    working = FolderBytes(p);
  }
  void ExpectNothingRestored() {
    EXPECT_EQ(FolderBytes(p), working);
    EXPECT_EQ(p.state().Account(1).name, "Acct 1    ");
    EXPECT_EQ(p.state().CurrentMonth, 5);
    EXPECT_EQ(p.state().DebitIndex.count, 1);
  }
  ScenarioProgram p{{.date = "06-15-2026"}};
  std::map<std::string, std::string> backup, working;
};

TEST_F(RestoreTest, DecliningOrEscChangesNothing) {
  for (const std::vector<Key>& keys : {std::vector<Key>{Plain('n')}, std::vector<Key>{kEnterKey},
                                       std::vector<Key>{Plain('y'), kEscKey}}) {
    const Screen before = p.screen();
    for (Key k : keys) p.Press(k);
    int result;
    ASSERT_EQ(Restore(p, result), Outcome::kReturned);
    EXPECT_EQ(result, 0);
    ExpectNothingRestored();
    ExpectSameRows(p.screen(), before);
  }
}

TEST_F(RestoreTest, AsksAndWaitsForTheDisk) {
  p.Press({Plain('Y'), kEscKey});
  int result;
  ASSERT_EQ(Restore(p, result), Outcome::kReturned);
  const State& s = p.state();
  const Screen& asked = p.ScreenAtKey(1);
  EXPECT_EQ(asked.Text(10, 25, 55), "Do you want to copy all working");
  EXPECT_EQ(asked.Text(11, 25, 56), "files from the disk in Drive A:?");
  EXPECT_EQ(asked.Text(13, 31, 49), "Press (y)es or (N)o");
  EXPECT_EQ(asked.At(10, 25).attr,
            s.ColorC[color_c::kWarning] + 16 * s.ColorA[color_a::kWarningBack]);
  EXPECT_EQ(asked.At(9, 20), (Cell{201, static_cast<uint8_t>(s.BoxAttr[box_attr::kErrorScreen])}));
  EXPECT_EQ(asked.At(14, 60).ch, 188);
  const Screen& waiting = p.ScreenAtKey(2);
  EXPECT_EQ(waiting.Text(10, 21, 59), "    Place disk containing the backup   ");
  EXPECT_EQ(waiting.Text(11, 25, 41), "files in Drive A:");
  EXPECT_EQ(waiting.Text(13, 28, 53), "(Press any key when ready)");
}

TEST_F(RestoreTest, DriveANotReadyCopiesNothing) {
  p.SetDriveAReady(false);
  p.Type("y x");
  int result;
  ASSERT_EQ(Restore(p, result), Outcome::kReturned);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(ScreenShows(p.ScreenAtKey(3), "Drive A: is not ready."));
  ExpectNothingRestored();
}

// A backup that lacks a file is taken for what it is: nothing of it replaces the working files,
// which still agree with what the program holds in memory.
TEST_F(RestoreTest, ABackupLackingAFileRestoresNothing) {
  ASSERT_TRUE(fs::remove(p.drive_a() / "credits.idx"));
  p.Type("y x");
  int result;
  ASSERT_EQ(Restore(p, result), Outcome::kReturned);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(CountShownAtKeys(p, "One or more files missing."), 1);
  const Screen& message = p.ScreenAtKey(3);
  EXPECT_EQ(message.Text(14, 21, 59), "         Missing: credits.idx          ");
  ExpectNothingRestored();  // no staged copy is left behind either
  backup.erase("credits.idx");
  EXPECT_EQ(DriveABytes(p), backup);
}

TEST_F(RestoreTest, MissingFilesMessageNamesThemAll) {
  for (const char* name : {"credits.idx", "debits.idx", "$account.inf", "debits.dat"})
    ASSERT_TRUE(fs::remove(p.drive_a() / name));
  p.Type("y x");
  int result;
  ASSERT_EQ(Restore(p, result), Outcome::kReturned);
  const Screen& message = p.ScreenAtKey(3);
  ASSERT_TRUE(ScreenShows(message, "One or more files missing."));
  EXPECT_EQ(message.Text(14, 22, 58), "   Missing: debits.dat and 3 more    ");
  EXPECT_NE(message.Text(11, 21, 59).find(ShortenedPath(p.drive_a().string(), 37)),
            std::string::npos);
}

TEST_F(RestoreTest, ACompleteBackupIsRestoredAndTheProgramRestarts) {
  p.Type("y ");
  p.Press(kEnterKey);  // after "Files Restored!"
  int result;
  Outcome outcome = Outcome::kReturned;
  bool restarted = false;
  try {
    outcome = Restore(p, result);
  } catch (const BasicError& e) {
    restarted = e.number() == err::kRestartRequest;
  }
  ASSERT_TRUE(restarted) << static_cast<int>(outcome);
  EXPECT_EQ(result, 1);
  const Screen& restored = p.ScreenAtKey(3);
  EXPECT_EQ(restored.Text(11, 33, 47), "Files Restored!");
  EXPECT_EQ(restored.Text(13, 28, 53), "Press any key to Continue.");
  EXPECT_EQ(FolderBytes(p), backup);
  const State& s = p.state();  // reloaded before the restart
  EXPECT_EQ(s.Account(1).name, "Rent      ");
  EXPECT_EQ(s.CurrentMonth, 3);
  EXPECT_EQ(s.DebitIndex.count, 0);
  EXPECT_EQ(s.Account(3).balance, 80.0f);
}

// The same from the main menu, with names as a FAT disk spells them: the restart shows the main
// menu on the restored data, with the system date as working date again.
TEST(Restore, FromTheMenuWithUpperCaseNamesOnTheDisk) {
  ScenarioProgram p({.date = "06-15-2026"});
  SetUpHousehold(p, 3);
  BackUp(p);
  const auto backup = DriveABytes(p);
  for (const char* name : kSevenFiles) {
    std::string upper = ToUpper(name);
    fs::rename(p.drive_a() / name, p.drive_a() / upper);
  }
  SetUpHousehold(p, 5, NumberedAccounts(2));
  p.NewRun();
  p.Type("un1/2");
  p.Press(kEnterKey);
  p.Type("gy  ");
  ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);
  EXPECT_EQ(FolderBytes(p), backup);
  EXPECT_EQ(p.state().Account(1).name, "Rent      ");
  EXPECT_EQ(p.state().CurrentMonth, 3);
  EXPECT_EQ(p.state().WorkingDate, "06/15");
  EXPECT_TRUE(p.Shows("Checks & Debits Entry"));
}

TEST(EndOfYear, DecliningEitherQuestionOrDriveANotReadyChangesNothing) {
  struct Case {
    std::vector<Key> keys;
    bool drive_ready;
  };
  for (const Case& c :
       {Case{{Plain('n')}, true}, Case{{Plain('y'), Plain('N')}, true},
        Case{{Plain('y'), kEscKey}, true}, Case{{Plain('Y'), Plain('y'), Plain('x')}, false}}) {
    ScenarioProgram p({.date = "12-20-2026"});
    SetUpYear(p);
    p.SetDriveAReady(c.drive_ready);
    const auto files = FolderBytes(p);
    const Screen before = p.screen();
    for (Key k : c.keys) p.Press(k);
    ASSERT_EQ(YearEnd(p), Outcome::kReturned);
    EXPECT_EQ(FolderBytes(p), files);
    EXPECT_EQ(p.state().CurrentMonth, 12);
    EXPECT_EQ(p.state().WorkingDate, "12/20");
    EXPECT_EQ(p.state().DebitIndex.count, 1);
    ExpectSameRows(p.screen(), before);
    if (c.drive_ready)
      EXPECT_TRUE(p.DriveAFileNames().empty());
    else
      EXPECT_TRUE(ScreenShows(p.ScreenAtKey(3), "Drive A: is not ready."));
  }
}

TEST(EndOfYear, ItsWarningWindow) {
  ScenarioProgram p({.date = "12-20-2026"});
  SetUpYear(p);
  p.Type("yn");
  ASSERT_EQ(YearEnd(p), Outcome::kReturned);
  const State& s = p.state();
  const Screen& first = p.ScreenAtKey(1);
  const std::pair<int, std::string> lines[] = {{9, "You have elected to end the present"},
                                               {10, "year.  Files for this year will be"},
                                               {11, "saved to Drive A: and a new set of"},
                                               {12, "empty data files will be created."}};
  for (const auto& [row, text] : lines)
    EXPECT_EQ(first.Text(row, 22, 21 + static_cast<int>(text.size())), text);
  EXPECT_EQ(first.At(9, 22).attr,
            s.ColorC[color_c::kWarning] + 16 * s.ColorA[color_a::kWarningBack]);
  EXPECT_EQ(first.Text(14, 25, 54), "Do you wish to continue (y/N)?");
  EXPECT_EQ(first.At(8, 17), (Cell{201, static_cast<uint8_t>(s.BoxAttr[box_attr::kErrorScreen])}));
  EXPECT_EQ(first.At(15, 63).ch, 188);
  EXPECT_EQ(p.ScreenAtKey(2).Text(14, 25, 56), "      Are You Sure (y/N)?       ");
}

TEST(EndOfYear, AfterDecemberStartsANewYearOnTheSameBalances) {
  ScenarioProgram p({.date = "12-20-2026"});
  SetUpYear(p);
  const auto year = FolderBytes(p);
  const auto balances = BalancesOf(p.state());
  const float expendable = p.state().ExpendableBalance;
  const Screen before = p.screen();
  p.Type("yy");
  ASSERT_EQ(YearEnd(p), Outcome::kReturned);

  EXPECT_EQ(DriveABytes(p), year);
  EXPECT_EQ(p.ReadFile("debits.dat"), "");
  EXPECT_EQ(p.ReadFile("credits.dat"), "");
  EXPECT_EQ(p.ReadFile("debits.idx"), "0\r\n");
  EXPECT_EQ(p.ReadFile("credits.idx"), "0\r\n");
  EXPECT_EQ(p.ReadFile("$config.dat"), year.at("$config.dat"));
  EXPECT_EQ(p.ReadFile("$account.inf"), year.at("$account.inf"));
  auto bal_lines = Lines(p.ReadFile("$account.bal"));
  const auto old_lines = Lines(year.at("$account.bal"));
  ASSERT_EQ(bal_lines.size(), 41u);
  EXPECT_EQ(bal_lines[40], "0");
  EXPECT_EQ(std::vector<std::string>(bal_lines.begin(), bal_lines.begin() + 40),
            std::vector<std::string>(old_lines.begin(), old_lines.begin() + 40));
  const State& s = p.state();
  EXPECT_EQ(BalancesOf(s), balances);
  EXPECT_EQ(s.ExpendableBalance, expendable);
  EXPECT_EQ(s.CurrentMonth, 0);
  EXPECT_EQ(s.WorkingDate, "01/01");
  EXPECT_EQ(s.DebitIndex.count, 0);
  EXPECT_EQ(s.CreditIndex.count, 0);
  ExpectSameRows(p.screen(), before);

  p.Type("bys");  // January can be begun now
  ASSERT_EQ(OpenBalances(p), Outcome::kReturned);
  EXPECT_EQ(p.state().CurrentMonth, 1);
  const auto records = DebitRecords(p);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].substr(12, 25), FitField("<<<Begin January>>>", 25));
}

// The machine's file system with a diskette in drive A: that has no room for a given file: the
// first write to a file of that name in the drive-A folder fails with ENOSPC (once the partial
// copy is removed, the room it took is free again).
class FullDiskette : public PosixFileSystem {
 public:
  FullDiskette(fs::path drive_a, std::string full_at)
      : drive_a_(std::move(drive_a)), full_at_(std::move(full_at)) {}
  int Open(const fs::path& path, int flags, mode_t mode) override {
    const int fd = PosixFileSystem::Open(path, flags, mode);
    if (fd >= 0 && !full_ && path.parent_path() == drive_a_ &&
        path.filename().string().find(full_at_) != std::string::npos)
      doomed_.insert(fd);
    return fd;
  }
  int Close(int fd) override {
    doomed_.erase(fd);
    return PosixFileSystem::Close(fd);
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (doomed_.count(fd) != 0) {
      full_ = true;
      errno = ENOSPC;
      return -1;
    }
    return PosixFileSystem::Write(fd, data, size);
  }

 private:
  fs::path drive_a_;
  std::string full_at_;
  std::set<int> doomed_;
  bool full_ = false;
};

struct FailureCase {
  const char* name;
  const char* obstacle;  // the file on drive A: that cannot be written
  bool disk_full;        // the diskette fills up there, rather than a folder standing in the way
};

class YearEndFailureTest : public ::testing::TestWithParam<FailureCase> {};

// A copy fails part-way: nothing in the working folder changes, the year goes on, and drive A:
// is as it was before, an older backup included.
TEST_P(YearEndFailureTest, LeavesTheYearAndTheOldBackupAsTheyWere) {
  const FailureCase& c = GetParam();
  ScenarioProgram p({.date = "12-20-2026"});
  SetUpYear(p);
  BackUp(p);
  p.WriteFile("old", "an older backup");
  for (const char* name : kSevenFiles)
    fs::copy_file(p.dir() / "old", p.drive_a() / name, fs::copy_options::overwrite_existing);
  ASSERT_TRUE(p.RemoveFile("old"));
  if (!c.disk_full) {
    fs::remove(p.drive_a() / c.obstacle);
    fs::create_directory(p.drive_a() / c.obstacle);
  }
  const auto files = FolderBytes(p);
  const auto old_backup = DriveABytes(p);

  FullDiskette disk(p.drive_a(), c.disk_full ? c.obstacle : "no such file");
  Files files_on_disk(disk, p.dir());
  Program program(p.screen(), p.console(), files_on_disk, p.devices());
  program.state = p.state();
  p.Type("yyx");
  ASSERT_EQ(p.Call([&] { EndOfYear(program); }), Outcome::kReturned);

  EXPECT_EQ(CountShownAtKeys(p, "Copy failed! Year not ended."), 1);
  EXPECT_EQ(FolderBytes(p), files);
  EXPECT_EQ(DriveABytes(p), old_backup);
  EXPECT_TRUE(fs::is_directory(p.drive_a() / c.obstacle) != c.disk_full);
  const State& s = program.state;
  EXPECT_EQ(s.CurrentMonth, 12);
  EXPECT_EQ(s.WorkingDate, "12/20");
  EXPECT_EQ(s.DebitIndex.count, 1);
  EXPECT_EQ(s.CreditIndex.count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EndOfYear, YearEndFailureTest,
    ::testing::Values(FailureCase{"FolderInTheWayOfTheThirdCopy", "credits.dat", false},
                      FailureCase{"DiskFullAtTheFourthCopy", "debits.dat", true},
                      FailureCase{"FolderInTheWayOfTheLastCopy", "$account.inf", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- drive A:'s history ------------------------------------------------------------------

std::map<std::string, std::string> BytesIn(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>()};
  }
  return files;
}

Outcome BackUpOnLeaving(ScenarioProgram& p) {
  p.Type("y ");
  p.Press(kEscKey);  // at "Backup Completed!": back to the menu
  return p.Call([&] { ExitDialogue(p.program()); });
}

// On DOS the year went onto a diskette of its own; here drive A: is one folder, and the next
// backups replace the set at its top. Every set stays in history/, and the year-end set,
// copied back to the top, restores the year byte for byte.
TEST(DriveAHistory, EndOfYearThenTwoBackupsKeepEverySetAndTheYearComesBack) {
  ScenarioProgram p({.date = "12-20-2026"});
  SetUpYear(p);
  const auto year = FolderBytes(p);
  p.Type("yy");
  ASSERT_EQ(YearEnd(p), Outcome::kReturned);
  const auto january = FolderBytes(p);
  ASSERT_EQ(BackUpOnLeaving(p), Outcome::kReturned);
  p.WriteFile("$account.inf", year.at("$account.inf") + "\"later\"\r\n");  // work goes on
  const auto later = FolderBytes(p);
  ASSERT_EQ(BackUpOnLeaving(p), Outcome::kReturned);
  EXPECT_EQ(CountShownAtKeys(p, "Backup Completed!"), 2);

  const fs::path history = p.drive_a() / "history";
  const std::vector<KeptSet> sets = KeptSets(p.files().At(p.drive_a()));
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets[0].kind, SetKind::kYearEnd);
  EXPECT_EQ(sets[1].kind, SetKind::kBackup);
  EXPECT_EQ(sets[2].kind, SetKind::kBackup);
  EXPECT_EQ(sets[0].name.substr(0, 11), "2026-12-20 ");
  EXPECT_NE(sets[1].name, sets[2].name);
  EXPECT_EQ(BytesIn(history / sets[0].name), year);
  EXPECT_EQ(BytesIn(history / sets[1].name), january);
  EXPECT_EQ(BytesIn(history / sets[2].name), later);
  EXPECT_EQ(DriveABytes(p), later);

  // The year back: its files copied to the top of drive A:, then Get Files From Drive A:.
  for (const auto& [name, bytes] : year)
    fs::copy_file(history / sets[0].name / name, p.drive_a() / name,
                  fs::copy_options::overwrite_existing);
  p.Type("y ");
  p.Press(kEnterKey);
  int result;
  bool restarted = false;
  try {
    Restore(p, result);
  } catch (const BasicError& e) {
    restarted = e.number() == err::kRestartRequest;
  }
  ASSERT_TRUE(restarted);
  EXPECT_EQ(FolderBytes(p), year);
  // What the restore replaced is kept too.
  const std::vector<KeptSet> after = KeptSets(p.files().At(p.drive_a()));
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after.back().kind, SetKind::kBeforeRestore);
  EXPECT_EQ(BytesIn(history / after.back().name), later);
}

// A set at the top of drive A: that no folder of the history holds (made by the DOS program,
// or before there was a history) is kept as "earlier" before a backup replaces it.
TEST(DriveAHistory, SetFoundAtTheTopIsKeptBeforeTheBackupReplacesIt) {
  ScenarioProgram p;
  SetUpYear(p);
  BackUp(p);
  const auto old = DriveABytes(p);
  p.WriteFile("$account.inf", old.at("$account.inf") + "\"new\"\r\n");
  ASSERT_EQ(BackUpOnLeaving(p), Outcome::kReturned);
  const std::vector<KeptSet> sets = KeptSets(p.files().At(p.drive_a()));
  ASSERT_EQ(sets.size(), 2u);
  const auto earlier = std::find_if(sets.begin(), sets.end(),
                                    [](const KeptSet& s) { return s.kind == SetKind::kEarlier; });
  ASSERT_NE(earlier, sets.end());
  EXPECT_EQ(BytesIn(p.drive_a() / "history" / earlier->name), old);
}

}  // namespace
}  // namespace pk::test
