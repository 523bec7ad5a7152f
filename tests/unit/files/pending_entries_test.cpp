// The note of entries posted in an open form (pursekep.pnd): what the start-up makes of it,
// and how writing an index takes its entries off.
#include "budget/files/pending_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/files/config_file.h"
#include "budget/files/month_index.h"
#include "budget/ui/start_up_files.h"
#include "support/test_program.h"

namespace pk {
namespace {

// One start-up: the debit index and note it finds, and both index files as it must leave them. The
// credit index always starts as the empty one that LoadConfig makes.
struct PendingCase {
  const char* what;
  std::string debit_index;  // debits.idx before
  std::string note;         // pursekep.pnd
  std::string debits_after;
  std::string credits_after;
};

std::string Records(int n) {
  // Blank records of 65 bytes each. Only their number matters here: it sets the highest record a
  // note line may name.
  return std::string(65 * static_cast<size_t>(n), ' ');
}

TEST(PendingEntries, StartUpIndexesWhatTheNoteHoldsAndNothingElse) {
  const std::string one_entry = CrLfFile({"1", "605", "1", "1"});
  const PendingCase cases[] = {
      {"two debits, sorted in with the one indexed", one_entry, "D 610 2 3\r\nD 603 1 2\r\n",
       CrLfFile({"3", "603", "1", "2", "605", "1", "1", "610", "2", "3"}), "0\r\n"},
      {"a credit", "0\r\n", "C 612 1 1\r\n", "0\r\n", CrLfFile({"1", "612", "1", "1"})},
      {"an entry already indexed is not added twice", one_entry, "D 605 1 1\r\n", one_entry,
       "0\r\n"},
      {"a record past its file is passed over", one_entry, "D 610 2 9\r\n", one_entry, "0\r\n"},
      {"lines that are no entries are passed over", one_entry,
       "junk\r\nX 1 2 3\r\nD 610\r\nD 610 2 0\r\nD 610 2 70000\r\n\x1a", one_entry, "0\r\n"},
      {"an empty note", one_entry, "", one_entry, "0\r\n"},
  };
  for (const PendingCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    LoadConfig(t.program);
    t.Write("debits.dat", Records(5));
    t.Write("credits.dat", Records(1));
    t.Write("debits.idx", c.debit_index);
    t.Write("pursekep.pnd", c.note);
    LoadDebitIndex(t.program.files, t.program.state);
    LoadCreditIndex(t.program.files, t.program.state);
    ApplyPendingEntries(t.program);
    EXPECT_EQ(t.Read("debits.idx"), c.debits_after);
    EXPECT_EQ(t.Read("credits.idx"), c.credits_after);
    EXPECT_FALSE(t.Has("pursekep.pnd"));
    EXPECT_FALSE(t.Has("pursekep.jnl"));
  }
}

TEST(PendingEntries, FullIndexTakesNoMore) {
  TestProgram t;
  LoadConfig(t.program);
  std::vector<std::string> lines = {"2040"};
  for (int i = 0; i < 2040; ++i) lines.insert(lines.end(), {"601", "1", "1"});
  t.Write("debits.dat", Records(2));
  t.Write("debits.idx", CrLfFile(lines));
  t.Write("pursekep.pnd", "D 602 1 2\r\n");
  LoadDebitIndex(t.program.files, t.program.state);
  ApplyPendingEntries(t.program);
  EXPECT_EQ(t.state().DebitIndex.count, 2040);
  EXPECT_EQ(t.Read("debits.idx"), CrLfFile(lines));
  EXPECT_FALSE(t.Has("pursekep.pnd"));
}

TEST(PendingEntries, WritingAnIndexTakesOnlyItsOwnEntriesOff) {
  TestProgram t;
  LoadConfig(t.program);
  NotePendingEntry(t.program.files, MonthIndexKind::kDebits, {610, 2, 3});
  NotePendingEntry(t.program.files, MonthIndexKind::kCredits, {612, 1, 1});
  NotePendingEntry(t.program.files, MonthIndexKind::kDebits, {611, 1, 4});
  EXPECT_EQ(t.Read("pursekep.pnd"), "D 610 2 3\r\nC 612 1 1\r\nD 611 1 4\r\n");
  SaveDebitIndex(t.program.files, t.program.state);
  EXPECT_EQ(t.Read("pursekep.pnd"), "C 612 1 1\r\n");
  SaveCreditIndex(t.program.files, t.program.state);
  EXPECT_FALSE(t.Has("pursekep.pnd"));
}

}  // namespace
}  // namespace pk
