// The start-up after a crash: the undo journal and the temporary files a crash left are dealt
// with before anything is read; a journal that cannot be undone stops the program at the
// bad-or-missing-file screen without touching anything.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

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
                                                       Entry('A', "new.dat", "")}));
  c.p.WriteFile("new.dat", "made by the action");
  EXPECT_EQ(c.p.Run(), Outcome::kKeysRanOut);
  EXPECT_TRUE(c.p.Shows("Checks & Debits Entry"));
  EXPECT_EQ(c.p.ReadFile("$account.bal"), c.balances);
  for (const char* gone : {"pursekep.jnl", ".pk-tmp-debits.idx", "new.dat"})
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

}  // namespace
}  // namespace pk::test
