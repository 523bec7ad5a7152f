// The guard of the entry forms: what was posted reaches the index files when the form is
// unwound by an exception, and only then.
#include "budget/entry/index_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "basic/error.h"
#include "platform/scripted_console.h"
#include "support/test_program.h"

namespace pk {
namespace {

struct Folder {
  Folder() {
    t.Write("debits.idx", "0\r\n");
    t.Write("credits.idx", "0\r\n");
  }
  // Entries added out of date order, as the forms add them.
  void Post() {
    State& s = t.state();
    s.DebitIndex[1] = {620, 1, 1};
    s.DebitIndex[2] = {605, 40, 2};
    s.DebitIndex.count = 2;
    s.CreditIndex[1] = {615, 1, 1};
    s.CreditIndex.count = 1;
  }
  TestProgram t;
};

TEST(IndexSaveGuard, UnwindingSortsAndSavesEveryIndexThatGrew) {
  // ProgramEnd (the terminal closed, SIGTERM), BasicError (an error that restarts the
  // program) and the end of a test script all unwind the form.
  const std::vector<std::function<void()>> throwers = {[] { throw ProgramEnd(0); },
                                                       [] { throw BasicError(err::kDiskFull); },
                                                       [] { throw ScriptEnd{}; }};
  for (size_t i = 0; i < throwers.size(); ++i) {
    SCOPED_TRACE(i);
    Folder f;
    try {
      const IndexSaveGuard guard(f.t.program);
      f.Post();
      throwers[i]();
    } catch (...) {
    }
    EXPECT_EQ(f.t.Read("debits.idx"), CrLfFile({"2", "605", "40", "2", "620", "1", "1"}));
    EXPECT_EQ(f.t.Read("credits.idx"), CrLfFile({"1", "615", "1", "1"}));
  }
}

TEST(IndexSaveGuard, NormalWayOutLeavesTheSavingToTheMainMenu) {
  Folder f;
  {
    const IndexSaveGuard guard(f.t.program);
    f.Post();
  }
  EXPECT_EQ(f.t.Read("debits.idx"), "0\r\n");
  EXPECT_EQ(f.t.Read("credits.idx"), "0\r\n");
}

TEST(IndexSaveGuard, IndexThatDidNotGrowIsNotWritten) {
  Folder f;
  f.t.state().CreditIndex.count = 1;  // loaded before the form opened
  f.t.state().CreditIndex[1] = {601, 1, 1};
  try {
    const IndexSaveGuard guard(f.t.program);
    throw ProgramEnd(0);
  } catch (const ProgramEnd&) {
  }
  EXPECT_EQ(f.t.Read("credits.idx"), "0\r\n");
  EXPECT_EQ(f.t.Read("debits.idx"), "0\r\n");
}

TEST(IndexSaveGuard, FailingSaveOnTheWayOutDoesNotReplaceTheTravellingError) {
  Folder f;
  // The index file cannot be written (a folder in its place); the credit index still is.
  std::filesystem::remove(f.t.Path("debits.idx"));
  std::filesystem::create_directory(f.t.Path("debits.idx"));
  try {
    const IndexSaveGuard guard(f.t.program);
    f.Post();
    throw ProgramEnd(3);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status(), 3);
  }
  EXPECT_EQ(f.t.Read("credits.idx"), CrLfFile({"1", "615", "1", "1"}));
}

}  // namespace
}  // namespace pk
