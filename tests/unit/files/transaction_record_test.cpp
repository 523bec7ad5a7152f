/*
 * Covers the fixed 65-byte record in which a transaction is stored, and the ID numbers with a
 * special meaning. Bytes() cuts or pads seven texts to widths 2, 4, 6, 25, 18, 8 and 2; Parse
 * splits at the same places and keeps the padding, so the two undo each other. Records follow one
 * another in a RecordFile with nothing between them, so record n starts at byte 65 * (n - 1).
 */
#include "budget/files/transaction_record.h"

#include <gtest/gtest.h>

#include "support/test_program.h"

namespace pk {
namespace {

// The number in the payee tells the records apart after they are read back.
TransactionRecord Debit(int n) {
  return {"00", "1001", "03/15 ", "Payee " + std::to_string(n), "Item", "12.5", "5"};
}

TEST(TransactionRecord, FieldsAreCutOrPaddedToTheirWidths) {
  const TransactionRecord r{"0",         "12345",       "03/15", std::string(30, 'P'),
                            "Groceries", "-1234.56789", "123"};
  const std::string bytes = r.Bytes();
  ASSERT_EQ(bytes.size(), 65u);
  EXPECT_EQ(bytes.substr(0, 2), "0 ");
  EXPECT_EQ(bytes.substr(2, 4), "1234");
  EXPECT_EQ(bytes.substr(6, 6), "03/15 ");
  EXPECT_EQ(bytes.substr(12, 25), std::string(25, 'P'));
  EXPECT_EQ(bytes.substr(37, 18), "Groceries         ");
  // The amount is cut as text, not rounded: the first eight characters of -1234.56789 are
  // -1234.56.
  EXPECT_EQ(bytes.substr(55, 8), "-1234.56");
  EXPECT_EQ(bytes.substr(63, 2), "12");
}

TEST(TransactionRecord, ParseSplitsTheBytesUnchanged) {
  const std::string bytes = Debit(7).Bytes();
  const TransactionRecord r = TransactionRecord::Parse(bytes);
  EXPECT_EQ(r.receiving, "00");
  EXPECT_EQ(r.id, "1001");
  EXPECT_EQ(r.date, "03/15 ");
  EXPECT_EQ(r.payee, "Payee 7" + std::string(18, ' '));
  EXPECT_EQ(r.item, "Item" + std::string(14, ' '));
  EXPECT_EQ(r.amount, "12.5    ");
  EXPECT_EQ(r.account, "5 ");
  EXPECT_EQ(r.Bytes(), bytes);
  // Short data reads as blanks past its end.
  const TransactionRecord cut = TransactionRecord::Parse("99++++");
  EXPECT_EQ(cut.id, "++++");
  EXPECT_EQ(cut.date, "      ");
  EXPECT_EQ(cut.account, "  ");
}

TEST(TransactionRecord, A650ByteFileHoldsTenRecordsAndTheNextIsEleven) {
  TestProgram t;
  {
    // The inner block closes the file before its size is checked and before it is opened again.
    RecordFile debits = t.files.OpenRecords("debits.dat", kRecordLength);
    for (int n = 1; n <= 10; ++n) debits.Write(n, Debit(n).Bytes());
  }
  EXPECT_EQ(t.Read("debits.dat").size(), 650u);
  RecordFile debits = t.files.OpenRecords("debits.dat", kRecordLength);
  ASSERT_EQ(debits.Count(), 10);
  EXPECT_EQ(TransactionRecord::Parse(debits.Read(3)).payee.substr(0, 7), "Payee 3");
  // Records count from 1, so Count() + 1 appends. Record 11 begins at byte 650.
  debits.Write(debits.Count() + 1, Debit(11).Bytes());
  EXPECT_EQ(debits.Count(), 11);
  EXPECT_EQ(t.Read("debits.dat").substr(650), Debit(11).Bytes());
}

// Three separate questions about one ID. "XXXX" is reserved although the program does not make it,
// and of the IDs listed only "****" is a notation.
struct IdCase {
  const char* id;
  bool program_made;
  bool reserved;
  bool notation;
};

TEST(TransactionRecord, IdNosThatTheProgramMakesOrReserves) {
  const IdCase cases[] = {
      {"****", true, true, true},    {"++++", true, true, false},   {"----", true, true, false},
      {"-+-+", true, true, false},   {"XXXX", false, true, false},  {"....", false, false, false},
      {"1234", false, false, false}, {"x12 ", false, false, false}, {"", false, false, false},
  };
  for (const IdCase& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(IsProgramMadeId(c.id), c.program_made);
    EXPECT_EQ(IsReservedId(c.id), c.reserved);
    EXPECT_EQ(IsNotationId(c.id), c.notation);
  }
}

}  // namespace
}  // namespace pk
