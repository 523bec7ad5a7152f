// Two budget folders sharing one drive A:: while one program writes there (a backup, an end of
// year) or restores from it, drive A: is locked; another waits a short time and then says that
// drive A: is in use, changing nothing. Every set on drive A: stays the seven files of one
// folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "basic/error.h"
#include "budget/files/backup_sets.h"
#include "budget/shell/shell_screens.h"
#include "budget/utilities/restore_year_end.h"
#include "support/crash_points.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kInUse = "Drive A: is in use!";

// The set at the top of drive A: and each set of its history, by folder.
std::map<std::string, FolderState> SetsOn(const fs::path& drive_a) {
  std::map<std::string, FolderState> sets = {{"(top)", SetFilesOf(drive_a)}};
  if (fs::is_directory(drive_a / "history"))
    for (const auto& entry : fs::directory_iterator(drive_a / "history"))
      sets[entry.path().filename().string()] = SetFilesOf(entry.path());
  return sets;
}

// The exit backup, answered yes, then Esc at whatever box comes.
Outcome BackUpOnLeaving(ScenarioProgram& p) {
  p.Type("y ");
  p.Press(Plain(key::kEsc));
  return p.Call([&] { ExitDialogue(p.program()); });
}

// Held by the test as another program holds it while it works there.
class HeldDriveA {
 public:
  explicit HeldDriveA(const fs::path& dir) : fd_(open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {
    EXPECT_EQ(flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldDriveA() { close(fd_); }

 private:
  int fd_;
};

TEST(SharedDriveA, TwoFoldersBackingUpAtOnceKeepEverySetWholeAndFromOneFolder) {
  ScenarioProgram march;
  SetUpHousehold(march, 3);
  ScenarioProgram july({.shared_drive_a = march.drive_a()});
  SetUpHousehold(july, 7);
  const FolderState folders[] = {SetFilesOf(march.dir()), SetFilesOf(july.dir())};
  ASSERT_NE(folders[0], folders[1]);

  for (int trial = 1; trial <= 20; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::fflush(nullptr);
    pid_t children[2];
    ScenarioProgram* programs[] = {&march, &july};
    for (int i = 0; i < 2; ++i) {
      children[i] = fork();
      if (children[i] == 0) {
        close(start[1]);
        char go;
        (void)!read(start[0], &go, 1);  // both start at the same moment
        ScenarioProgram& p = *programs[i];
        p.NewRun();
        BackUpOnLeaving(p);
        _exit(ShownAtSomeKey(p, "Backup Completed!") ? 0 : ShownAtSomeKey(p, kInUse) ? 1 : 2);
      }
    }
    close(start[0]);
    close(start[1]);
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      // The second waits for the first, which takes far less than the wait.
      EXPECT_EQ(WEXITSTATUS(status), 0) << "1: drive A: in use; 2: the backup failed";
    }
    for (const auto& [name, set] : SetsOn(march.drive_a()))
      EXPECT_TRUE(set == folders[0] || set == folders[1]) << name << " is no folder's set";
    EXPECT_EQ(SetFilesOf(march.dir()), folders[0]);
    EXPECT_EQ(SetFilesOf(july.dir()), folders[1]);
  }
}

// A backup, an end of year and a restore while another program holds drive A:: each says so
// once the wait is over, and neither drive A: nor the working folder changes. Once drive A: is
// free the same action works.
TEST(SharedDriveA, DriveAHeldByAnotherProgramIsReportedAndNothingChanges) {
  const struct {
    const char* what;
    std::function<Outcome(ScenarioProgram&)> act;
  } cases[] = {
      {"exit backup", BackUpOnLeaving},
      {"end of year",
       [](ScenarioProgram& p) {
         p.Type("yy");
         p.Press(Plain(key::kEnter));
         return p.Call([&] { EndOfYear(p.program()); });
       }},
      {"restore",
       [](ScenarioProgram& p) {
         p.Type("y ");
         p.Press(Plain(key::kEnter));
         int result = 0;
         return p.Call([&] {
           try {
             RestoreFromA(p.program(), result);
           } catch (const BasicError&) {  // the restart once the files are back
           }
         });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScenarioProgram p({.date = "12-20-2026", .drive_a_wait = std::chrono::milliseconds(200)});
    SetUpHousehold(p, 12);
    for (const std::string_view name : kSetFiles)
      fs::copy_file(p.dir() / name, p.drive_a() / name);                  // a backup to restore
    p.WriteFile("$account.inf", "\"Grocer\",\"Food\",\"25\",\"1\"\r\n");  // work since
    const FolderState before = ReadFolders(p.dir(), p.drive_a());
    {
      HeldDriveA held(p.drive_a());
      c.act(p);
      EXPECT_TRUE(ShownAtSomeKey(p, kInUse));
      const std::string folder = p.drive_a().string();
      EXPECT_TRUE(ShownAtSomeKey(p, folder.substr(folder.size() - 20)));  // which folder
      EXPECT_EQ(ReadFolders(p.dir(), p.drive_a()), before);
    }
    p.NewRun();
    c.act(p);
    EXPECT_FALSE(ShownAtSomeKey(p, kInUse));
    EXPECT_NE(ReadFolders(p.dir(), p.drive_a()), before) << "done once drive A: is free";
  }
}

// The start leaves drive A: alone while another program works there: its journal and the set
// it is writing are that program's work in progress, not what a crash left.
TEST(SharedDriveA, StartLeavesTheJournalOfAProgramWorkingOnDriveAAlone) {
  ScenarioProgram p;
  p.Run();
  p.NewRun();
  std::ofstream(p.drive_a() / "pursekep.jnl", std::ios::binary) << "PKJRNL1\n";
  fs::create_directories(p.drive_a() / "history" / ".pk-new-being-written");
  const FolderState before = ReadFolder(p.drive_a());
  {
    HeldDriveA held(p.drive_a());
    p.Run();
    EXPECT_TRUE(p.Shows("Checks & Debits Entry"));
    EXPECT_EQ(ReadFolder(p.drive_a()), before);
  }
  p.NewRun();
  p.Run();
  EXPECT_FALSE(fs::exists(p.drive_a() / "pursekep.jnl")) << "recovered once it is free";
  EXPECT_FALSE(fs::exists(p.drive_a() / "history" / ".pk-new-being-written"));
}

}  // namespace
}  // namespace pk::test
