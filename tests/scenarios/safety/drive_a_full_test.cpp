// Drive A: filling up during an exit backup, an end of year and a restore, at every amount of
// room from none to enough: the failure is reported, the working folder is untouched, every set
// kept on drive A: (the top one once the next start has recovered it, and each of history/) is
// whole and one that was there or was being written, nothing is left behind, and once there is
// room again the next backup succeeds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "basic/error.h"
#include "budget/files/backup_sets.h"
#include "budget/shell/shell.h"
#include "budget/shell/shell_screens.h"
#include "budget/utilities/restore_year_end.h"
#include "support/crash_points.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

namespace fs = std::filesystem;

// The machine's file system with `room` bytes left on drive A:: what is written there beyond
// that fails with ENOSPC (after the part that fits), and so does making a file or folder there
// once it is full, as on a small medium. Removing files gives
// no room back, so a failure stays a failure however the program tidies up.
class SmallDriveA : public PosixFileSystem {
 public:
  SmallDriveA(fs::path drive_a, size_t room) : drive_a_(std::move(drive_a)), room_(room) {}
  int Open(const fs::path& path, int flags, mode_t mode) override {
    struct stat st {};
    if ((flags & O_CREAT) && room_ == 0 && OnDriveA(path) &&
        PosixFileSystem::Stat(path, &st) != 0) {
      errno = ENOSPC;  // no room for a new file either
      return -1;
    }
    const int fd = PosixFileSystem::Open(path, flags, mode);
    if (fd >= 0 && OnDriveA(path)) on_drive_a_.insert(fd);
    return fd;
  }
  int Close(int fd) override {
    on_drive_a_.erase(fd);
    return PosixFileSystem::Close(fd);
  }
  int Mkdir(const fs::path& path, mode_t mode) override {
    if (room_ == 0 && OnDriveA(path)) {
      errno = ENOSPC;
      return -1;
    }
    return PosixFileSystem::Mkdir(path, mode);
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    return Take(fd, size, [&](size_t n) { return PosixFileSystem::Write(fd, data, n); });
  }
  ssize_t PWrite(int fd, const void* data, size_t size, off_t offset) override {
    return Take(fd, size, [&](size_t n) { return PosixFileSystem::PWrite(fd, data, n, offset); });
  }

 private:
  bool OnDriveA(const fs::path& path) const {
    const std::string inside = path.lexically_relative(drive_a_).string();
    return !inside.empty() && inside.rfind("..", 0) != 0;
  }
  ssize_t Take(int fd, size_t size, const std::function<ssize_t(size_t)>& write) {
    if (!on_drive_a_.contains(fd)) return write(size);
    if (room_ == 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t done = write(std::min(size, room_));
    if (done > 0) room_ -= static_cast<size_t>(done);
    return done;
  }

  fs::path drive_a_;
  size_t room_;
  std::set<int> on_drive_a_;
};

struct DriveAAction {
  const char* what;
  std::function<void(ScenarioProgram&, Program&)> run;
  const char* done;    // shown when it succeeded
  const char* failed;  // shown when drive A: had no room
};

const DriveAAction kActions[] = {
    {"exit backup",
     [](ScenarioProgram& p, Program& program) {
       p.Type("y ");
       p.Press({Plain(key::kEnter), Plain(key::kEsc)});
       p.Call([&] { ExitDialogue(program); });
     },
     "Backup Completed!", "Backup to drive A: failed!"},
    {"end of year",
     [](ScenarioProgram& p, Program& program) {
       p.Type("yy");
       p.Press(Plain(key::kEnter));
       p.Call([&] { EndOfYear(program); });
     },
     nullptr, "Copy failed! Year not ended."},
    {"restore",
     [](ScenarioProgram& p, Program& program) {
       p.Type("y ");
       p.Press(Plain(key::kEnter));
       int result = 0;
       p.Call([&] {
         try {
           RestoreFromA(program, result);
         } catch (const BasicError&) {  // the restart once the files are back
         }
       });
     },
     "Files Restored!", "Copy failed! Files not restored."},
};

TEST(DriveAFull, EveryKeptSetStaysWholeTheFolderUntouchedAndTheNextBackupSucceeds) {
  for (const DriveAAction& action : kActions) {
    bool succeeded = false;
    for (size_t room : {size_t{0}, size_t{1}, size_t{100}, size_t{700}, size_t{1500}, size_t{3000},
                        size_t{6000}, size_t{12000}, size_t{1} << 20}) {
      SCOPED_TRACE(std::string(action.what) + " with " + std::to_string(room) + " bytes free");
      ScenarioProgram p({.date = "12-20-2026"});
      SetUpHousehold(p, 12);
      // An older backup at the top of drive A:, from March.
      ScenarioProgram march;
      SetUpHousehold(march, 3);
      for (const std::string_view name : kSetFiles)
        fs::copy_file(march.dir() / name, p.drive_a() / name);
      const FolderState working = SetFilesOf(p.dir()), older = SetFilesOf(p.drive_a());

      SmallDriveA disk(p.drive_a(), room);
      Files files(disk, p.dir());
      files.SetOwnFiles(JournaledFiles());
      Program program(p.screen(), p.console(), files, p.devices());
      program.state = p.state();
      action.run(p, program);
      const bool done =
          action.done ? ShownAtSomeKey(p, action.done)
                      : !ShownAtSomeKey(p, action.failed) && !ShownAtSomeKey(p, "E R R O R !");
      if (!done) {
        EXPECT_TRUE(ShownAtSomeKey(p, action.failed)) << "the failure is reported";
        EXPECT_EQ(SetFilesOf(p.dir()), working) << "the working folder is untouched";
      }
      succeeded |= done;

      // The next start, with room again: drive A: recovered, each set whole and a known one.
      p.NewRun();
      p.Run();
      EXPECT_TRUE(p.Shows("Checks & Debits Entry"));
      const FolderState top = SetFilesOf(p.drive_a());
      EXPECT_TRUE(top == older || (done && top == working)) << "the top set is mixed";
      for (const auto& entry : fs::directory_iterator(p.drive_a())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name != "pursekep.jnl" && name.rfind(".pk-", 0) != 0) << name << " left";
      }
      if (fs::is_directory(p.drive_a() / "history")) {
        for (const auto& entry : fs::directory_iterator(p.drive_a() / "history")) {
          const std::string name = entry.path().filename().string();
          EXPECT_NE(name.rfind(".pk-", 0), 0u) << name << " left";
          const FolderState set = SetFilesOf(entry.path());
          EXPECT_TRUE(set == older || set == working) << name << " is not a whole set";
        }
      }
      // The next backup succeeds.
      p.NewRun();
      p.Type("y ");
      p.Press({Plain(key::kEnter), Plain(key::kEsc)});
      p.Call([&] { ExitDialogue(p.program()); });
      EXPECT_TRUE(ShownAtSomeKey(p, "Backup Completed!"));
      EXPECT_EQ(SetFilesOf(p.drive_a()), SetFilesOf(p.dir()));
    }
    EXPECT_TRUE(succeeded) << action.what << " never had room enough";
  }
}

}  // namespace
}  // namespace pk::test
