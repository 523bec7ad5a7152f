// The file layer in a folder someone else can write to: links planted at temporary names or in
// place of data files are never written through, crafted journals are checked before anything
// of them is applied (and put aside when they fail), and no read is larger than the formats
// allow.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "basic/error.h"
#include "platform/action_journal.h"
#include "platform/files.h"

namespace pk {
namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

// A folder with an "outside" file beside the working folder, which nothing may change.
class Place {
 public:
  Place() {
    std::string pattern = (fs::temp_directory_path() / "pk-hostile-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directory(work());
    fs::create_directory(drive_a());
    Write(outside(), "private bytes\n");
    chmod(outside().c_str(), 0600);
  }
  ~Place() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path work() const { return root_ / "work"; }
  fs::path drive_a() const { return root_ / "drive-a"; }
  fs::path outside() const { return root_ / "outside.txt"; }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The folder's entries: files with their bytes, links as "-> target".
  static Snapshot Entries(const fs::path& dir) {
    Snapshot entries;
    for (const auto& entry : fs::directory_iterator(dir))
      entries[entry.path().filename().string()] =
          entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string() : Read(entry.path());
    return entries;
  }
  void ExpectOutsideUntouched() const {
    EXPECT_EQ(Read(outside()), "private bytes\n");
    struct stat st {};
    ASSERT_EQ(stat(outside().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }

 private:
  fs::path root_;
};

int ErrorOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const BasicError& e) {
    return e.number();
  }
  return 0;
}

// Plants a link to the outside file at the first temporary name of each folder, just before
// the program opens it: the race of an attacker who watches the folder (and the name someone
// could have planted in advance, had it been known).
class PlantingFileSystem : public PosixFileSystem {
 public:
  explicit PlantingFileSystem(fs::path target) : target_(std::move(target)) {}
  int Open(const fs::path& path, int flags, mode_t mode) override {
    if (FileOps::IsTemporaryName(path.filename().string()) &&
        planted.insert(path.parent_path()).second)
      fs::create_symlink(target_, path);
    return PosixFileSystem::Open(path, flags, mode);
  }
  std::set<fs::path> planted;  // the folders

 private:
  fs::path target_;
};

TEST(Links, LinkAtEachTemporaryNameIsPassedOverInTheFolderAndOnDriveA) {
  Place p;
  Place::Write(p.work() / "$account.bal", "old\r\n");
  Place::Write(p.work() / "debits.idx", "0\r\n");
  PlantingFileSystem planting(p.outside());
  Files files(planting, p.work());
  files.WriteAll("$account.bal", "new\r\n");
  const Files drive_a = files.At(p.drive_a());
  EXPECT_EQ(files.CopyTo("debits.idx", drive_a, "debits.idx"), 0);
  EXPECT_GE(planting.planted.size(), 2u);
  p.ExpectOutsideUntouched();
  EXPECT_EQ(Place::Read(p.work() / "$account.bal"), "new\r\n");
  EXPECT_EQ(Place::Read(p.drive_a() / "debits.idx"), "0\r\n");
  // The planted links are the attacker's; the next start clears them away, unfollowed.
  files.Recover();
  Files(p.drive_a()).Recover();
  EXPECT_EQ(Place::Entries(p.work()),
            (Snapshot{{"$account.bal", "new\r\n"}, {"debits.idx", "0\r\n"}}));
  EXPECT_EQ(Place::Entries(p.drive_a()), (Snapshot{{"debits.idx", "0\r\n"}}));
  p.ExpectOutsideUntouched();
}

TEST(Links, StaleTemporaryThatIsALinkOrAFolderIsRemovedNotFollowed) {
  Place p;
  fs::create_symlink(p.outside(), p.work() / ".pk-tmp-$account.bal");
  fs::create_directories(p.work() / ".pk-new-x" / "inner");
  fs::create_symlink(p.outside(), p.work() / ".pk-new-x" / "inner" / "link");
  Files files(p.work());
  files.Recover();
  EXPECT_TRUE(Place::Entries(p.work()).empty());
  p.ExpectOutsideUntouched();
}

// Each way the program touches a file, on a link in its place: refused with an error that
// names the file, and nothing written through.
TEST(Links, DataFileThatIsALinkIsRefusedByEveryUse) {
  const struct {
    const char* what;
    std::function<void(Files& work, Files& drive_a)> use;
  } cases[] = {
      {"text file saved", [](Files& w, Files&) { w.WriteAll("debits.idx", "1\r\n"); }},
      {"text file read", [](Files& w, Files&) { w.ReadAll("debits.idx"); }},
      {"record written",
       [](Files& w, Files&) { w.OpenRecords("debits.idx").Write(1, std::string(65, 'x')); }},
      {"text file saved in an action",
       [](Files& w, Files&) {
         FileAction action(w);
         w.WriteAll("debits.idx", "1\r\n");
       }},
      {"copied from",
       [](Files& w, Files& a) {
         if (w.CopyTo("debits.idx", a, "debits.idx") != 0)
           throw BasicError(err::kPathFileAccess, "copy failed");
       }},
      {"copied onto",
       [](Files& w, Files& a) {
         if (a.CopyTo("debits.idx", w, "debits.idx") != 0)
           throw BasicError(err::kPathFileAccess, "copy failed");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Place p;
    fs::create_symlink(p.outside(), p.work() / "debits.idx");
    Place::Write(p.drive_a() / "debits.idx", "9\r\n");
    Files work(p.work());
    Files drive_a(p.drive_a());
    EXPECT_EQ(work.LinkAmong({"$account.bal", "debits.idx"}), "debits.idx");
    EXPECT_EQ(ErrorOf([&] { c.use(work, drive_a); }), err::kPathFileAccess);
    p.ExpectOutsideUntouched();
    EXPECT_EQ(Place::Entries(p.work()), (Snapshot{{"debits.idx", "-> " + p.outside().string()}}));
  }
  Place p;
  fs::create_symlink(p.outside(), p.work() / "debits.idx");
  try {
    Files(p.work()).ReadAll("debits.idx");
  } catch (const BasicError& e) {
    EXPECT_NE(std::string(e.what()).find("debits.idx: is a link"), std::string::npos) << e.what();
  }
}

// Journal entries, as the journal frames them.
std::string Entry(char kind, const std::string& name, const std::string& rest = "") {
  std::string payload(1, kind);
  payload.push_back(static_cast<char>(name.size() & 0xFF));
  payload.push_back(static_cast<char>(name.size() >> 8));
  return payload + name + rest;
}

std::string Number(uint64_t value) {
  std::string bytes;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return bytes;
}

const std::string kRecord(65, 'r');
constexpr uint64_t kTebibyte = uint64_t{1} << 40;

TEST(CraftedJournal, EntryNamingALinkWritesNothingOutsideAndTheJournalStays) {
  for (const std::string& entry : {Entry('T', "debits.idx", "0\r\n"), Entry('A', "debits.idx"),
                                   Entry('L', "debits.idx", Number(0))}) {
    Place p;
    fs::create_symlink(p.outside(), p.work() / "debits.idx");
    const std::string journal = ActionJournal::Framed({entry});
    Place::Write(p.work() / "pursekep.jnl", journal);
    Files files(p.work());
    EXPECT_NE(ErrorOf([&] { files.Recover(); }), 0);
    p.ExpectOutsideUntouched();
    EXPECT_EQ(Place::Read(p.work() / "pursekep.jnl"), journal);
    EXPECT_TRUE(files.HasUnfinishedAction());
  }
}

// Journals that no action writes: nothing of them is applied, they are put aside whole as
// damaged.jnl, and the folder can be used at once.
TEST(CraftedJournal, JournalThatFailsTheChecksIsPutAsideUnapplied) {
  const std::string text = Entry('T', "debits.dat", "whole text\r\n");
  const std::string length = Entry('L', "debits.dat", Number(3 * 65));
  const struct {
    const char* what;
    std::string journal;
  } cases[] = {
      {"record at 1 TiB, then the file's text",
       ActionJournal::Framed({Entry('R', "debits.dat", Number(kTebibyte) + kRecord), text})},
      {"length of 1 TiB, a record inside it",
       ActionJournal::Framed({Entry('L', "debits.dat", Number(kTebibyte)),
                              Entry('R', "debits.dat", Number(kTebibyte - 65) + kRecord)})},
      {"record without the file's length",
       ActionJournal::Framed({Entry('R', "debits.dat", Number(0) + kRecord)})},
      {"record past the file's length",
       ActionJournal::Framed({length, Entry('R', "debits.dat", Number(3 * 65) + kRecord)})},
      {"record running past the file's length",
       ActionJournal::Framed({length, Entry('R', "debits.dat", Number(2 * 65 + 1) + kRecord)})},
      {"two lengths for one file", ActionJournal::Framed({length, length})},
      {"text past any file's size",
       ActionJournal::Framed({Entry('T', "debits.idx", std::string((4 << 20) + 1, ' '))})},
      {"name with a folder", ActionJournal::Framed({Entry('T', "../outside.txt", "x")})},
      {"temporary's name", ActionJournal::Framed({Entry('T', ".pk-tmp-x", "x")})},
      {"the journal's own name", ActionJournal::Framed({Entry('A', "pursekep.jnl")})},
      {"no DOS name", ActionJournal::Framed({Entry('T', "notes about it.txt", "x")})},
      {"unknown kind", ActionJournal::Framed({Entry('Z', "debits.dat")})},
      {"bad checksum before the last entry", ActionJournal::Framed({text}).substr(0, 12) + "XXXX" +
                                                 ActionJournal::Framed({text, text}).substr(16)},
      {"no journal's header", "PKJRNL2\n" + ActionJournal::Framed({text}).substr(8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Place p;
    Place::Write(p.work() / "debits.dat", std::string(3 * 65, 'd'));
    Place::Write(p.work() / "pursekep.jnl", c.journal);
    Files files(p.work());
    EXPECT_EQ(files.Recover(), Recovery::kSetAside);
    EXPECT_EQ(Place::Entries(p.work()),
              (Snapshot{{"debits.dat", std::string(3 * 65, 'd')}, {"damaged.jnl", c.journal}}));
    EXPECT_FALSE(files.HasUnfinishedAction());
    files.WriteAll("debits.idx", "0\r\n");  // the folder is usable at once
  }
}

// A journal may name only the program's own files. One entry naming another file of the folder
// (a DOS-like notes.txt of the user's, a link planted as x) makes the whole journal damaged:
// the sound entry beside it is not applied either, and nothing the stranger names is touched.
TEST(CraftedJournal, JournalNamingAFileNotTheProgramsIsPutAsideUnapplied) {
  const std::vector<std::string> own = {"debits.dat", "debits.idx", "$account.bal"};
  const std::string sound = Entry('T', "debits.idx", "0\r\n");
  const struct {
    const char* what;
    std::string journal;
  } cases[] = {
      {"a text entry for the user's notes.txt after a sound one",
       ActionJournal::Framed({sound, Entry('T', "notes.txt", "")})},
      {"a length entry for notes.txt", ActionJournal::Framed({Entry('L', "NOTES.TXT", Number(0))})},
      {"an absence entry for notes.txt", ActionJournal::Framed({Entry('A', "notes.txt"), sound})},
      {"a length entry for a link x", ActionJournal::Framed({sound, Entry('L', "x", Number(0))})},
  };
  for (bool drive_a : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (drive_a ? ", on drive A:" : ""));
      Place p;
      const fs::path dir = drive_a ? p.drive_a() : p.work();
      Place::Write(dir / "notes.txt", "the user's own notes\n");
      Place::Write(dir / "debits.idx", "3\r\n");
      fs::create_symlink(p.outside(), dir / "x");
      Place::Write(dir / "pursekep.jnl", c.journal);
      const Snapshot before = Place::Entries(dir);
      Files work(p.work());
      work.SetOwnFiles(own);
      Recovery found = Recovery::kNothing;
      if (drive_a)
        work.At(dir, &found);
      else
        found = work.Recover();
      EXPECT_EQ(found, Recovery::kSetAside);
      Snapshot expected = before;
      expected.erase("pursekep.jnl");
      expected["damaged.jnl"] = c.journal;
      EXPECT_EQ(Place::Entries(dir), expected);
      p.ExpectOutsideUntouched();
    }
  }
}

// The writing side keeps to the same list: an action never journals a file that is not the
// program's, so it never writes a journal its own recovery would put aside.
TEST(CraftedJournal, ActionRefusesToChangeAFileNotTheProgramsBeforeTouchingIt) {
  Place p;
  Place::Write(p.work() / "notes.txt", "the user's own notes\n");
  Files files(p.work());
  files.SetOwnFiles({"debits.idx"});
  EXPECT_NE(ErrorOf([&] {
              FileAction action(files);
              files.WriteAll("debits.idx", "0\r\n");
              files.WriteAll("notes.txt", "");
            }),
            0);
  EXPECT_EQ(Place::Entries(p.work()), (Snapshot{{"notes.txt", "the user's own notes\n"}}));
}

TEST(CraftedJournal, JournalLargerThanAnyIsPutAsideUnread) {
  Place p;
  const fs::path journal = p.work() / "pursekep.jnl";
  Place::Write(journal, "");
  ASSERT_EQ(truncate(journal.c_str(), off_t{1} << 30), 0);  // 1 GiB, sparse
  Files files(p.work());
  EXPECT_EQ(files.Recover(), Recovery::kSetAside);
  EXPECT_EQ(fs::file_size(p.work() / "damaged.jnl"), uintmax_t{1} << 30);
}

TEST(CraftedJournal, TornLastEntryIsStillIgnoredAndTheRestUndone) {
  Place p;
  Place::Write(p.work() / "debits.idx", "changed\r\n");
  const std::string whole = ActionJournal::Framed({Entry('T', "debits.idx", "0\r\n")});
  std::string torn = ActionJournal::Framed({Entry('A', "new.dat")}).substr(8);
  torn[torn.size() - 1] ^= 1;  // the last entry's bytes never all reached the disk
  Place::Write(p.work() / "pursekep.jnl", whole + torn);
  Files files(p.work());
  EXPECT_EQ(files.Recover(), Recovery::kUndone);
  EXPECT_EQ(Place::Entries(p.work()), (Snapshot{{"debits.idx", "0\r\n"}}));
}

// A 1 GiB file (sparse) in place of a file: an error before it is read, whichever way it is
// used. (How fast and in how little memory is measured in bench/huge_files.py.)
TEST(BoundedReads, FileLargerThanItsFormatAllowsIsDamagedAndNeverRead) {
  const struct {
    const char* what;
    std::function<bool(Files& work, Files& drive_a)> refused;
  } cases[] = {
      {"text file", [](Files& w, Files&) { return ErrorOf([&] { w.ReadAll("big.dat"); }) != 0; }},
      {"record file",
       [](Files& w, Files&) { return ErrorOf([&] { w.OpenRecords("big.dat"); }) != 0; }},
      {"copy", [](Files& w, Files& a) { return w.CopyTo("big.dat", a, "big.dat") != 0; }},
      {"journaled before a change",
       [](Files& w, Files&) {
         return ErrorOf([&] {
                  FileAction action(w);
                  w.WriteAll("big.dat", "small");
                }) != 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Place p;
    Place::Write(p.work() / "big.dat", "");
    ASSERT_EQ(truncate((p.work() / "big.dat").c_str(), off_t{1} << 30), 0);
    Files work(p.work());
    Files drive_a(p.drive_a());
    EXPECT_TRUE(c.refused(work, drive_a));
    EXPECT_EQ(fs::file_size(p.work() / "big.dat"), uintmax_t{1} << 30);
    EXPECT_TRUE(fs::is_empty(p.drive_a()));
  }
  // At the bounds themselves the files are taken.
  Place p;
  Place::Write(p.work() / "full.dat", std::string(static_cast<size_t>(kMaxRecords) * 65, 'f'));
  Place::Write(p.work() / "full.idx", std::string(static_cast<size_t>(kMaxTextFileSize), ' '));
  Files work(p.work());
  EXPECT_EQ(work.OpenRecords("full.dat").Count(), kMaxRecords);
  EXPECT_EQ(work.ReadAll("full.idx").size(), static_cast<size_t>(kMaxTextFileSize));
  Place::Write(p.work() / "over.dat", std::string(static_cast<size_t>(kMaxRecords) * 65 + 65, 'f'));
  EXPECT_NE(ErrorOf([&] { work.OpenRecords("over.dat"); }), 0);
}

}  // namespace
}  // namespace pk
