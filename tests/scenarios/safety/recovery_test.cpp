// The start-up after a crash: the undo journal and the temporary files a crash left are dealt
// with before anything is read; a journal that cannot be undone stops the program at the
// bad-or-missing-file screen without touching anything.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "budget/shell/shell_screens.h"
#include "platform/action_journal.h"
#include "support/harness.h"

namespace pk::test {
namespace {

std::string Entry(char kind, const std::string& name, const std::string& rest) {
  std::string payload(1, kind);
  payload.push_back(static_cast<char>(name.size()));
  payload.push_back('\0');
  return payload + name + rest;
}

// A first start, then what a crash in the middle of an action leaves.
struct Crashed {
  Crashed() {
    p.Run();  // the first start writes the seven files
    p.NewRun();
    balances = p.ReadFile("$account.bal");
    p.WriteFile("$account.bal", "half-way\r\n");
    p.WriteFile(".pk-tmp-debits.idx", "1\r\n");
  }
  ScenarioProgram p;
  std::string balances;
};

TEST(Recovery, StartUpUndoesTheActionAndRemovesTheTemporaryFiles) {
  Crashed c;
  c.p.WriteFile("pursekep.jnl", ActionJournal::Framed({Entry('T', "$account.bal", c.balances),
                                                       Entry('A', "pursekep.pnd", "")}));
  c.p.WriteFile("pursekep.pnd", "made by the action");
  EXPECT_EQ(c.p.Run(), Outcome::kKeysRanOut);
  EXPECT_TRUE(c.p.Shows("Checks & Debits Entry"));
  EXPECT_EQ(c.p.ReadFile("$account.bal"), c.balances);
  for (const char* gone : {"pursekep.jnl", ".pk-tmp-debits.idx", "pursekep.pnd"})
    EXPECT_FALSE(c.p.HasFile(gone)) << gone;
}

TEST(Recovery, JournalThatCannotBeUndoneEndsTheProgramAndIsKept) {
  Crashed c;
  // What the journal would put back is no file now but a FIFO, which cannot be written whole.
  c.p.RemoveFile("debits.idx");
  ASSERT_EQ(mkfifo((c.p.dir() / "debits.idx").c_str(), 0600), 0);
  const std::string journal = ActionJournal::Framed({Entry('T', "debits.idx", "0\r\n")});
  c.p.WriteFile("pursekep.jnl", journal);
  const auto before = c.p.FileNames();
  c.p.Type("xx");
  EXPECT_EQ(c.p.Run(), Outcome::kProgramEnded);
  EXPECT_NE(c.p.exit_status(), 0);
  bool error_box = false, bad_file = false;
  for (size_t i = 1; i <= c.p.key_waits(); ++i) {
    error_box |= ScreenShows(c.p.ScreenAtKey(i), "E R R O R !");
    bad_file |= ScreenShows(c.p.ScreenAtKey(i), "A bad or missing file was encountered.");
  }
  EXPECT_TRUE(error_box);
  EXPECT_TRUE(bad_file);
  EXPECT_EQ(c.p.ReadFile("pursekep.jnl"), journal) << "kept for the next start";
  EXPECT_EQ(c.p.ReadFile("$account.bal"), "half-way\r\n") << "nothing read or written";
  EXPECT_EQ(c.p.FileNames(), before);
}

std::string Number(uint64_t value) {
  std::string bytes;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return bytes;
}

// The journal that stopped every start: a record restored at 1 TiB, then the file's text.
std::string TebibyteJournal() {
  return ActionJournal::Framed(
      {Entry('R', "debits.dat", Number(uint64_t{1} << 40) + "r"), Entry('T', "debits.dat", "")});
}

bool ShownAtSomeKey(const ScenarioProgram& p, std::string_view text) {
  for (size_t i = 1; i <= p.key_waits(); ++i)
    if (ScreenShows(p.ScreenAtKey(i), text)) return true;
  return false;
}

TEST(Recovery, CraftedJournalIsPutAsideTheUserToldAndTheProgramGoesOn) {
  Crashed c;
  c.p.RemoveFile(".pk-tmp-debits.idx");
  c.p.WriteFile("$account.bal", c.balances);
  const auto before = c.p.FileNames();
  c.p.WriteFile("pursekep.jnl", TebibyteJournal());
  c.p.Press(Plain(key::kEnter));  // at the message
  EXPECT_EQ(c.p.Run(), Outcome::kKeysRanOut);
  ASSERT_EQ(c.p.key_waits(), 2u);
  EXPECT_TRUE(ScreenShows(c.p.ScreenAtKey(1), "Damaged journal kept as damaged.jnl"));
  EXPECT_TRUE(c.p.Shows("Checks & Debits Entry"));
  EXPECT_EQ(c.p.ReadFile("damaged.jnl"), TebibyteJournal());
  EXPECT_FALSE(c.p.HasFile("pursekep.jnl"));
  EXPECT_LT(std::filesystem::file_size(c.p.dir() / "debits.dat"), 65u * 10);
  auto after = c.p.FileNames();
  std::erase(after, "damaged.jnl");
  EXPECT_EQ(after, before);
  // The next start is a plain one.
  c.p.NewRun();
  EXPECT_EQ(c.p.Run(), Outcome::kKeysRanOut);
  EXPECT_EQ(c.p.key_waits(), 1u);
}

// A journal that names a file which is not the program's own (the user's notes.txt beside the
// data files) is damaged as a whole: neither that file nor the program's files are written from
// it, the user is told, and the start, or on drive A: the exit backup, goes on.
TEST(Recovery, JournalNamingAStrangerIsPutAsideUnappliedAndWorkGoesOn) {
  const std::string journal = ActionJournal::Framed(
      {Entry('T', "$account.bal", "0\r\n"), Entry('L', "notes.txt", Number(0))});
  {
    Crashed c;
    c.p.RemoveFile(".pk-tmp-debits.idx");
    c.p.WriteFile("$account.bal", c.balances);
    c.p.WriteFile("notes.txt", "the user's own notes\n");
    c.p.WriteFile("pursekep.jnl", journal);
    c.p.Press(Plain(key::kEnter));  // at the message
    EXPECT_EQ(c.p.Run(), Outcome::kKeysRanOut);
    EXPECT_TRUE(ShownAtSomeKey(c.p, "Damaged journal kept as damaged.jnl"));
    EXPECT_TRUE(c.p.Shows("Checks & Debits Entry"));
    EXPECT_EQ(c.p.ReadFile("notes.txt"), "the user's own notes\n");
    EXPECT_EQ(c.p.ReadFile("$account.bal"), c.balances);
    EXPECT_EQ(c.p.ReadFile("damaged.jnl"), journal);
  }
  {
    // Planted on drive A: after the start: the exit backup finds it.
    ScenarioProgram p;
    p.Run();
    p.NewRun();
    std::ofstream(p.drive_a() / "notes.txt", std::ios::binary) << "the user's own notes\n";
    std::ofstream(p.drive_a() / "$account.bal", std::ios::binary) << "older backup\r\n";
    std::ofstream(p.drive_a() / "pursekep.jnl", std::ios::binary) << journal;
    p.Type("y ");
    p.Press({Plain(key::kEnter), Plain(key::kEsc)});  // at the message, at "Backup Completed!"
    EXPECT_EQ(p.Call([&] { ExitDialogue(p.program()); }), Outcome::kReturned);
    EXPECT_TRUE(ShownAtSomeKey(p, "Drive A: journal kept as damaged.jnl"));
    EXPECT_TRUE(ShownAtSomeKey(p, "Backup Completed!"));
    EXPECT_EQ(p.DriveAFile("notes.txt"), "the user's own notes\n");
    EXPECT_EQ(p.DriveAFile("$account.bal"), p.ReadFile("$account.bal"));
    EXPECT_EQ(p.DriveAFile("damaged.jnl"), journal);
  }
}

// Drive A: is recovered at start as the working folder is: a backup or year's files that a
// crash left half copied are put back there before the user can take the medium away.
TEST(Recovery, StartUpUndoesACutShortCopyOntoDriveA) {
  Crashed c;
  c.p.WriteFile("$account.bal", c.balances);
  c.p.RemoveFile(".pk-tmp-debits.idx");
  std::ofstream(c.p.drive_a() / "debits.idx", std::ios::binary) << "new\r\n";
  std::ofstream(c.p.drive_a() / "pursekep.jnl", std::ios::binary)
      << ActionJournal::Framed({Entry('T', "debits.idx", "old\r\n")});
  std::filesystem::create_directories(c.p.drive_a() / "history" / ".pk-new-half");
  EXPECT_EQ(c.p.Run(), Outcome::kKeysRanOut);
  EXPECT_TRUE(c.p.Shows("Checks & Debits Entry"));
  EXPECT_EQ(c.p.DriveAFile("debits.idx"), "old\r\n");
  EXPECT_EQ(c.p.DriveAFileNames(), (std::vector<std::string>{"debits.idx", "history"}));
  EXPECT_TRUE(std::filesystem::is_empty(c.p.drive_a() / "history"));

  // A damaged journal there is put aside and the user told.
  std::ofstream(c.p.drive_a() / "pursekep.jnl", std::ios::binary) << TebibyteJournal();
  c.p.NewRun();
  c.p.Press(Plain(key::kEnter));
  EXPECT_EQ(c.p.Run(), Outcome::kKeysRanOut);
  EXPECT_TRUE(ShownAtSomeKey(c.p, "Drive A: journal kept as damaged.jnl"));
  EXPECT_TRUE(c.p.Shows("Checks & Debits Entry"));
  EXPECT_EQ(c.p.DriveAFile("damaged.jnl"), TebibyteJournal());
}

// A 1 GiB file (sparse) in place of each file: the start refuses the files it reads as
// damaged, as it refuses any damaged file; the record files, which the start does not read
// when the indexes are empty, are refused where they are used (here by the exit backup, which
// copied 1 GiB before). Nothing is read whole and nothing written. (Time and memory:
// bench/huge_files.py.)
TEST(Recovery, GigabyteFileInPlaceOfEachFileIsDamagedAndNeverRead) {
  constexpr std::string_view kRefusedAtStart[] = {"A bad or missing file was encountered.",
                                                  "E R R O R !"};
  for (const char* name : {"$config.dat", "$account.bal", "debits.dat", "credits.dat", "debits.idx",
                           "credits.idx", "$account.inf", "pursekep.pnd"}) {
    SCOPED_TRACE(name);
    const bool record_file = std::string_view(name).ends_with(".dat") && name[0] != '$';
    ScenarioProgram p;
    p.Run();
    p.NewRun();
    p.WriteFile(name, "");
    ASSERT_EQ(truncate((p.dir() / name).c_str(), off_t{1} << 30), 0);
    const auto before = p.FileNames();
    p.Type(record_file ? "ey x" : "xx");
    p.Run();
    if (record_file)
      EXPECT_TRUE(ShownAtSomeKey(p, "Backup to drive A: failed!"));
    else
      EXPECT_TRUE(ShownAtSomeKey(p, kRefusedAtStart[0]) || ShownAtSomeKey(p, kRefusedAtStart[1]));
    EXPECT_EQ(std::filesystem::file_size(p.dir() / name), uintmax_t{1} << 30);
    EXPECT_EQ(p.FileNames(), before);
  }
}

}  // namespace
}  // namespace pk::test
