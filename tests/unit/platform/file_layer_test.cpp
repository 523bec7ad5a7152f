// The file layer under faults: every call it makes goes through the FileSystem, a failing call
// gives the runtime's error and leaves the old file, and an action is all or nothing whichever
// call fails or wherever the program stops.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "basic/error.h"
#include "platform/action_journal.h"
#include "platform/files.h"
#include "support/faulty_file_system.h"

namespace pk {
namespace {

namespace fs = std::filesystem;
using Op = FaultyFileSystem::Op;
using Snapshot = std::map<std::string, std::string>;

class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "pk-files-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  Snapshot Files() const {
    Snapshot files;
    for (const auto& entry : fs::directory_iterator(dir_))
      files[entry.path().filename().string()] = Read(entry.path().filename().string());
    return files;
  }

 private:
  fs::path dir_;
};

int ErrorOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const BasicError& e) {
    return e.number();
  }
  return 0;
}

std::string Record(char c) {
  return std::string(65, c);
}

TEST(FileLayer, TextFileIsWrittenBesideFlushedRenamedAndTheFolderFlushed) {
  Folder f;
  f.Write("a.txt", "old");
  chmod((f.dir() / "a.txt").c_str(), 0640);
  PosixFileSystem posix;
  FaultyFileSystem faulty(posix);
  Files files(faulty, f.dir());
  files.WriteAll("A.TXT", "new");  // matched case-blind

  // The temporary file's name is random: ".pk-tmp-" and 12 letters before the target's name.
  std::vector<std::string> calls;
  for (const auto& c : faulty.calls()) {
    std::string name = c.name;
    for (size_t at = name.find(".pk-tmp-"); at != std::string::npos;
         at = name.find(".pk-tmp-", at + 1))
      name.erase(at + 8, 13);
    calls.push_back(std::string(FaultyFileSystem::Name(c.op)) + " " + name);
  }
  EXPECT_EQ(calls,
            (std::vector<std::string>{
                "open .pk-tmp-a.txt", "fchmod .pk-tmp-a.txt", "write .pk-tmp-a.txt",
                "fsync .pk-tmp-a.txt", "close .pk-tmp-a.txt", "rename .pk-tmp-a.txt -> a.txt",
                "open " + f.dir().filename().string(), "fsync " + f.dir().filename().string(),
                "close " + f.dir().filename().string()}));
  EXPECT_EQ(f.Files(), (Snapshot{{"a.txt", "new"}}));
  struct stat st {};
  stat((f.dir() / "a.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Each call of a text save and of a record write, failing with each kind of error, gives that
// error's number and leaves the old bytes and no temporary file, unless the new bytes were in
// place already (a failing flush of the folder is still reported). A failed fsync is never
// tried again and never taken as saved. Closing the folder, or a record file after its write
// was flushed, loses nothing and is not an error.
TEST(FileLayer, EveryFailingCallGivesItsErrorAndKeepsTheOldFile) {
  const struct {
    int error;
    int number;
  } errors[] = {{ENOSPC, err::kDiskFull}, {EIO, err::kDeviceIo}, {EROFS, err::kPermissionDenied}};
  const struct {
    const char* what;
    std::function<void(Files&)> save;
    std::string changed;  // the file that changes
  } saves[] = {
      {"text", [](Files& files) { files.WriteAll("a.txt", "a new and longer text"); }, "a.txt"},
      {"record", [](Files& files) { files.OpenRecords("r.dat").Write(2, Record('n')); }, "r.dat"},
  };
  for (const auto& save : saves) {
    for (const auto& e : errors) {
      for (long n = 1;; ++n) {
        SCOPED_TRACE(std::string(save.what) + " call " + std::to_string(n) + " errno " +
                     std::to_string(e.error));
        Folder f;
        f.Write("a.txt", "old");
        f.Write("r.dat", Record('1') + Record('2'));
        const Snapshot before = f.Files();
        PosixFileSystem posix;
        FaultyFileSystem faulty(posix);
        faulty.FailAt(n, e.error);
        Files files(faulty, f.dir());
        const int number = ErrorOf([&] { save.save(files); });
        if (faulty.count() < n) {
          EXPECT_EQ(number, 0);
          break;  // every call has been failed once
        }
        const FaultyFileSystem::Call failed = faulty.calls()[n - 1];
        const bool folder = failed.name == f.dir().filename().string();
        bool replaced = false;  // the new bytes were in place when the call failed
        for (long i = 0; i < n - 1; ++i)
          replaced |= faulty.calls()[i].op == Op::kRename ||
                      (faulty.calls()[i].op == Op::kPWrite && failed.op != Op::kPWrite);
        if (failed.op == Op::kClose && (folder || save.changed == "r.dat")) {
          EXPECT_EQ(number, 0);
        } else if (failed.op == Op::kOpen && folder) {
          EXPECT_EQ(number, 0);  // a folder that cannot be opened cannot be flushed
        } else {
          EXPECT_EQ(number, e.number);
        }
        if (failed.op == Op::kFsync) {
          long fsyncs = 0;
          for (const auto& c : faulty.calls())
            fsyncs += c.op == Op::kFsync && c.name == failed.name;
          EXPECT_EQ(fsyncs, 1) << "a failed fsync is not retried";
        }
        if (!replaced) {
          EXPECT_EQ(f.Files(), before);
        }
        for (const auto& [name, bytes] : f.Files()) EXPECT_NE(name.substr(0, 4), ".pk-");
      }
    }
  }
}

TEST(FileLayer, ShortWritesAreCarriedOnToTheEnd) {
  Folder f;
  PosixFileSystem posix;
  FaultyFileSystem faulty(posix);
  faulty.ShortWriteAt(1);
  faulty.ShortWriteAt(3);
  Files files(faulty, f.dir());
  files.WriteAll("a.txt", "0123456789");
  files.OpenRecords("r.dat").Write(1, Record('x'));
  EXPECT_EQ(f.Read("a.txt"), "0123456789");
  EXPECT_EQ(f.Read("r.dat"), Record('x'));
}

TEST(FileLayer, RecordFileThatMayOnlyBeReadIsListedButNotWritten) {
  Folder f;
  f.Write("r.dat", Record('1'));
  PosixFileSystem posix;
  FaultyFileSystem faulty(posix);
  faulty.FailAt(1, EACCES, false, Op::kOpen);  // the open for writing
  Files files(faulty, f.dir());
  RecordFile r = files.OpenRecords("r.dat");
  EXPECT_EQ(r.Count(), 1);
  EXPECT_EQ(r.Read(1), Record('1'));
  EXPECT_EQ(ErrorOf([&] { r.Write(1, Record('2')); }), err::kPermissionDenied);
  EXPECT_EQ(f.Read("r.dat"), Record('1'));
}

TEST(FileLayer, DataFilesNeverGetDescriptorsBelowThree) {
  Folder f;
  f.Write("a.txt", "text");
  // In a child, with standard input, output and error closed.
  const pid_t child = fork();
  if (child == 0) {
    close(0);
    close(1);
    close(2);
    PosixFileSystem posix;
    FaultyFileSystem faulty(posix);
    Files files(faulty, f.dir());
    RecordFile r = files.OpenRecords("r.dat");
    files.WriteAll("a.txt", files.ReadAll("a.txt") + "!");
    int lowest = 1000;
    for (int fd = 0; fd < 3; ++fd)
      if (fcntl(fd, F_GETFD) != -1) lowest = std::min(lowest, fd);
    _exit(lowest == 1000 && f.Read("a.txt") == "text!" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(FileLayer, FifoInPlaceOfAFileIsNoFileAndDoesNotHang) {
  Folder f;
  ASSERT_EQ(mkfifo((f.dir() / "a.txt").c_str(), 0600), 0);
  Files files(f.dir());
  EXPECT_TRUE(files.Exists("a.txt"));  // there, but no file to read: an error, not "missing"
  EXPECT_EQ(ErrorOf([&] { files.ReadAll("a.txt"); }), err::kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { files.OpenRecords("a.txt"); }), err::kPathFileAccess);
}

TEST(FileLayer, SecondLockOnAFolderIsRefusedUntilTheFirstIsGone) {
  Folder f;
  auto first = std::make_unique<Files>(f.dir());
  ASSERT_TRUE(first->LockFolder());
  Files second(f.dir());
  EXPECT_FALSE(second.LockFolder());
  first.reset();
  EXPECT_TRUE(second.LockFolder());
  EXPECT_EQ(f.Files(), Snapshot{}) << "the lock leaves no file";
}

TEST(FileLayer, CopyReplacesTheTargetWholeAndKeepsTheTimes) {
  Folder f, a;
  f.Write("a.txt", "new");
  a.Write("A.TXT", "an older and longer backup");
  const timespec old_times[2] = {{1000000, 0}, {2000000, 0}};
  utimensat(AT_FDCWD, (f.dir() / "a.txt").c_str(), old_times, 0);
  Files files(f.dir());
  EXPECT_EQ(files.CopyTo("a.txt", files.At(a.dir()), "a.txt"), 0);
  EXPECT_EQ(a.Files(), (Snapshot{{"A.TXT", "new"}}));
  struct stat st {};
  stat((a.dir() / "A.TXT").c_str(), &st);
  EXPECT_EQ(st.st_mtim.tv_sec, 2000000);
  EXPECT_NE(files.CopyTo("missing.txt", files.At(a.dir()), "m.txt"), 0);
}

// ---------------------------------------------------------------------------------------
// Actions.

struct ActionFolder {
  ActionFolder() {
    f.Write("a.txt", "old a");
    f.Write("b.txt", "old b");
    f.Write("r.dat", Record('1') + Record('2') + Record('3') + "tail");
  }
  Folder f;
};

// One action of every kind of change: a text file replaced, records written over and
// appended (in a file whose length is not a whole number of records), a file deleted, one
// created, one renamed, a record file created.
void EveryKindOfChange(Files& files) {
  FileAction action(files);
  files.WriteAll("a.txt", "new a, longer");
  {
    RecordFile r = files.OpenRecords("r.dat");
    r.Write(2, Record('x'));
    r.Write(5, Record('5'));
    r.Write(2, Record('y'));
    r.Write(4, Record('4'));
  }
  {
    FileAction inner(files);  // nested: part of the outer action
    if (!files.Delete("b.txt")) throw BasicError(err::kPathFileAccess, "b.txt not deleted");
    files.WriteAll("c.txt", "new c");
  }
  files.Rename("c.txt", "d.txt");
  files.OpenRecords("n.dat").Write(1, Record('n'));
  files.WriteAll("a.txt", "newest a");
}

Snapshot AfterEveryKindOfChange() {
  ActionFolder a;
  Files files(a.f.dir());
  EveryKindOfChange(files);
  return a.f.Files();
}

TEST(FileAction, EndingNormallyKeepsEveryChangeAndNoJournal) {
  const Snapshot after = AfterEveryKindOfChange();
  EXPECT_EQ(
      after,
      (Snapshot{{"a.txt", "newest a"},
                {"d.txt", "new c"},
                {"n.dat", Record('n')},
                {"r.dat", Record('1') + Record('y') + Record('3') + Record('4') + Record('5')}}));
}

TEST(FileAction, ExceptionPutsEveryFileBackAtOnce) {
  ActionFolder a;
  const Snapshot before = a.f.Files();
  Files files(a.f.dir());
  EXPECT_THROW(
      {
        FileAction action(files);
        EveryKindOfChange(files);
        throw BasicError(err::kDiskFull);
      },
      BasicError);
  EXPECT_EQ(a.f.Files(), before);
}

TEST(FileAction, InnerActionUndoneByACaughtErrorUndoesTheWholeAction) {
  ActionFolder a;
  const Snapshot before = a.f.Files();
  Files files(a.f.dir());
  const int number = ErrorOf([&] {
    FileAction action(files);
    files.WriteAll("a.txt", "changed");
    try {
      FileAction inner(files);
      files.WriteAll("b.txt", "changed");
      throw BasicError(err::kDiskFull);
    } catch (const BasicError&) {
    }
    EXPECT_EQ(a.f.Files(), before);
    EXPECT_EQ(ErrorOf([&] { files.WriteAll("b.txt", "again"); }), err::kPathFileAccess);
  });
  EXPECT_EQ(number, err::kPathFileAccess);
  EXPECT_EQ(a.f.Files(), before);
}

// The program stops at call n (every call from n on fails, so nothing after it reaches the
// disk, not even the undoing); a new start recovers. The files are wholly as before or wholly
// as after, with no journal or temporary file left, for every n.
TEST(FileAction, StopAtEveryCallThenRecoverGivesBeforeOrAfter) {
  const Snapshot after = AfterEveryKindOfChange();
  int befores = 0, afters = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE("stopped at call " + std::to_string(n));
    ActionFolder a;
    const Snapshot before = a.f.Files();
    PosixFileSystem posix;
    FaultyFileSystem faulty(posix);
    faulty.FailAt(n, EIO, true);
    const bool completed = ErrorOf([&] {
                             Files files(faulty, a.f.dir());
                             EveryKindOfChange(files);
                           }) == 0;
    Files fresh(a.f.dir());
    fresh.Recover();
    const Snapshot now = a.f.Files();
    EXPECT_TRUE(now == before || now == after);
    befores += now == before;
    afters += now == after;
    if (completed && faulty.count() < n) break;
  }
  EXPECT_GT(befores, 40);
  EXPECT_GT(afters, 0);
}

// The same with one failing call only: the action is undone at once (nothing is left for the
// next start), unless the failure came while its end was recorded.
TEST(FileAction, OneFailingCallUndoesTheActionAtOnce) {
  const Snapshot after = AfterEveryKindOfChange();
  for (int error : {ENOSPC, EIO, EROFS}) {
    for (long n = 1;; ++n) {
      SCOPED_TRACE("call " + std::to_string(n));
      ActionFolder a;
      const Snapshot before = a.f.Files();
      PosixFileSystem posix;
      FaultyFileSystem faulty(posix);
      faulty.FailAt(n, error);
      Files files(faulty, a.f.dir());
      const int number = ErrorOf([&] { EveryKindOfChange(files); });
      if (number == 0) {
        EXPECT_EQ(a.f.Files(), after);
        if (faulty.count() < n) break;
        continue;
      }
      Snapshot now = a.f.Files();
      if (now.count("pursekep.jnl")) {
        // Only the removal of the journal failed: the next start undoes the action.
        Files fresh(a.f.dir());
        fresh.Recover();
        now = a.f.Files();
      }
      EXPECT_EQ(now, before);
    }
  }
}

TEST(FileAction, RecoverRemovesStaleTemporariesAndIgnoresATornLastEntry) {
  ActionFolder a;
  const Snapshot before = a.f.Files();
  std::string journal;
  PosixFileSystem posix;
  FaultyFileSystem faulty(posix);
  Files files(faulty, a.f.dir());
  try {
    // A journal as an action leaves it when it can neither go on nor be undone.
    FileAction action(files);
    files.WriteAll("a.txt", "changed");
    files.OpenRecords("r.dat").Write(1, Record('z'));
    journal = a.f.Read("pursekep.jnl");
    faulty.FailAt(1, EIO, true);
    files.WriteAll("b.txt", "changed");
  } catch (const BasicError&) {
  }
  ASSERT_EQ(ActionJournal::Parse(journal).size(), 3u);  // a.txt, r.dat's length, record 1
  a.f.Write("pursekep.jnl", journal + "\x40\0\0\0garbage");
  a.f.Write(".pk-tmp-b.txt", "half a file");
  Files fresh(a.f.dir());
  fresh.Recover();
  EXPECT_EQ(a.f.Files(), before);
}

TEST(FileAction, JournalOfNothingOrOfHostileBytesChangesNothingOutsideTheFolder) {
  // An empty journal, a header alone or zeros (a crash while the first entry was written) are
  // nothing to undo; bytes that are no journal are put aside as damaged.jnl, untouched.
  ActionFolder a;
  const Snapshot before = a.f.Files();
  const struct {
    std::string bytes;
    Recovery found;
  } cases[] = {{"", Recovery::kUndone},
               {"PKJRNL1\n", Recovery::kUndone},
               {"PKJR", Recovery::kUndone},
               {std::string(100, '\0'), Recovery::kUndone},
               {"not a journal at all", Recovery::kSetAside}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    a.f.Write("pursekep.jnl", c.bytes);
    Files files(a.f.dir());
    EXPECT_EQ(files.Recover(), c.found);
    Snapshot expected = before;
    if (c.found == Recovery::kSetAside) expected["damaged.jnl"] = c.bytes;
    EXPECT_EQ(a.f.Files(), expected);
    fs::remove(a.f.dir() / "damaged.jnl");
  }
}

}  // namespace
}  // namespace pk
