// pursekep.que: its bytes, read back, and the files that are not a queue.
#include "budget/files/import_queue.h"

#include <gtest/gtest.h>

#include "support/test_program.h"

namespace pk {
namespace {

// After the heading, each entry is one CRLF line of eight tab-separated fields, and an empty field
// keeps its tab. The employer line therefore has two tabs in a row where the number would stand
// and a tab at its very end. The amount is a whole number without a point, and the byte 0x82 goes
// through unchanged.
const char kGolden[] =
    "PURSEKEEP IMPORT QUEUE 1\r\n"
    "Q\tD\tIA1\t2026-06-10\t101\t1234\tGROCER & SONS\tFOOD\r\n"
    "P\tC\tH20260612C120000:EMPLOYER\t2026-06-12\t\t120000\tEmployer\t\r\n"
    "X\tD\tIC1\t2026-06-13\t\t550\tCaf\x82\t\r\n";

// The entries of kGolden in the same order, one for each state, so that writing and parsing can
// both be compared with it.
ImportQueue GoldenQueue() {
  using S = QueuedEntry::State;
  using K = QueuedEntry::Kind;
  return {{
      {S::kWaiting, K::kDebit, "IA1", 2026, 6, 10, "101", 1234, "GROCER & SONS", "FOOD"},
      {S::kPosted, K::kCredit, "H20260612C120000:EMPLOYER", 2026, 6, 12, "", 120000, "Employer",
       ""},
      {S::kDropped, K::kDebit, "IC1", 2026, 6, 13, "", 550, "Caf\x82", ""},
  }};
}

TEST(ImportQueue, WritesAndReadsItsLayout) {
  EXPECT_EQ(ImportQueueBytes(GoldenQueue()), kGolden);
  EXPECT_EQ(ParseImportQueue(kGolden).entries, GoldenQueue().entries);
  // Only waiting entries count. IC1 is a debit too but was dropped, and the one credit is already
  // posted, so the answers are 1 and 0.
  EXPECT_EQ(GoldenQueue().Waiting(QueuedEntry::Kind::kDebit), 1u);
  EXPECT_EQ(GoldenQueue().Waiting(QueuedEntry::Kind::kCredit), 0u);
  // Texts the queue cannot hold are made sound as they are written.
  ImportQueue odd = GoldenQueue();
  // A tab would end the field and a CRLF the line, so each of these bytes becomes one space; the
  // CRLF leaves two.
  odd.entries[0].payee = "TAB\tAND\r\nLINE";
  EXPECT_EQ(ParseImportQueue(ImportQueueBytes(odd)).entries[0].payee, "TAB AND  LINE");
}

TEST(ImportQueue, DamagedFilesAreRefusedWithTheirLine) {
  const std::string head = "PURSEKEEP IMPORT QUEUE 1\r\n";
  // From the third case on, a good heading is followed by a line with one thing wrong, and the
  // message needs only to contain the text given here.
  const struct {
    std::string bytes;
    const char* message;
  } cases[] = {
      {"", "line 1: empty"},
      {"PURSEKEEP IMPORT QUEUE 2\r\n", "line 1: not an import queue"},
      {head + "Q\tD\tIA1\t2026-06-10\t\t1234\tX\r\n", "line 2: not eight fields"},
      {head + "Q\tD\tIA1\t2026-06-10\t\t1234\tX\tY", "line 2: cut short"},
      {head + "W\tD\tIA1\t2026-06-10\t\t1234\tX\tY\r\n", "unknown state"},
      {head + "Q\tE\tIA1\t2026-06-10\t\t1234\tX\tY\r\n", "unknown kind"},
      {head + "Q\tD\tZA1\t2026-06-10\t\t1234\tX\tY\r\n", "bad key"},
      {head + "Q\tD\tIA1\t2026-13-10\t\t1234\tX\tY\r\n", "bad date"},
      {head + "Q\tD\tIA1\t2026-06-10\t\t1000000\tX\tY\r\n", "bad amount"},
      {head + "Q\tD\tIA1\t2026-06-10\t\t0\tX\tY\r\n", "bad amount"},
      {head + "Q\tD\tIA1\t2026-06-10\t\t-5\tX\tY\r\n", "bad amount"},
      {head + "Q\tD\tIA1\t2026-06-10\t\t5\tX\x01\tY\r\n", "bad text"},
      {head + "Q\tD\tIA1\t2026-06-10\t\t5\t" + std::string(300, 'x') + "\tY\r\n", "bad text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // A parser that accepts the bytes reaches ADD_FAILURE; without it such a case would pass
    // unnoticed.
    try {
      ParseImportQueue(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const QueueDamaged& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ImportQueue, AFolderWithoutAQueueHasAnEmptyOneAndAHugeOneIsNotRead) {
  TestProgram t;
  // A missing file is no error but a queue without entries.
  EXPECT_TRUE(ReadImportQueue(t.files).entries.empty());
  WriteImportQueue(t.files, GoldenQueue());
  EXPECT_EQ(t.Read("pursekep.que"), kGolden);
  EXPECT_EQ(ReadImportQueue(t.files).entries, GoldenQueue().entries);
  t.Write("pursekep.que", std::string(kMaxQueueBytes + 1, 'x'));
  EXPECT_THROW(ReadImportQueue(t.files), QueueDamaged);
  // The file is kept under the new name, and the folder then counts as one without a queue.
  SetAsideImportQueue(t.files);
  EXPECT_FALSE(t.Has("pursekep.que"));
  EXPECT_TRUE(t.Has("pursekep.que.bad"));
}

// The writer keeps to the bound the reader holds it to: a queue past it is refused before a
// byte is written; one just within it is written and read back.
TEST(ImportQueue, AQueuePastItsBoundIsNeverWritten) {
  TestProgram t;
  WriteImportQueue(t.files, GoldenQueue());
  ImportQueue large;
  QueuedEntry e = GoldenQueue().entries[0];
  e.payee = e.memo = std::string(kMaxQueueField, 'w');
  const size_t line = ImportQueueBytes({{e}}).size() - 26;
  large.entries.assign((kMaxQueueBytes - 26) / line, e);
  WriteImportQueue(t.files, large);
  EXPECT_EQ(ReadImportQueue(t.files).entries.size(), large.entries.size());
  large.entries.push_back(e);
  const std::string before = t.Read("pursekep.que");
  EXPECT_THROW(WriteImportQueue(t.files, large), QueueFull);
  EXPECT_EQ(t.Read("pursekep.que"), before);
}

}  // namespace
}  // namespace pk
