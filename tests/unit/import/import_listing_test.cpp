// The dry run's list: aligned columns for a person, CSV for a program, every entry and every
// part left out with what became of it.
#include "import/import_listing.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pk::import {
namespace {

using What = EntryFate::What;

struct Listed {
  Statement statement;
  MergeResult merge;
};

Listed Sample() {
  Listed l;
  const auto entry = [&](size_t line, int day, int64_t cents, std::string payee, std::string check,
                         What what, std::optional<BookEntry> match = {}) {
    StatementEntry e;
    e.line = line;
    e.year = 2026;
    e.month = 6;
    e.day = day;
    e.cents = cents;
    e.payee = std::move(payee);
    e.check_number = std::move(check);
    l.statement.push_back(e);
    l.merge.fates.push_back({what, std::move(match)});
  };
  BookEntry typed;
  typed.year = 2026;
  typed.month = 6;
  typed.day = 8;
  typed.cents = 6000;
  typed.number = "1043";
  typed.payee = "PLUMBER";
  typed.where = 1;
  BookEntry waiting = typed;
  waiting.source = BookEntry::Source::kWaiting;
  waiting.number = "";
  waiting.payee = "Caf\x82, \"Central\"";  // code page 437 e-acute
  waiting.where = 0;
  entry(2, 10, -6000, "CHECK 1043", "1043", What::kEntered, typed);
  entry(3, 11, 123456, "ACME PAYROLL", "", What::kQueued);
  entry(14, 12, -6000, "Caf\x82, \"Central\"", "", What::kInQueue, waiting);
  entry(5, 30, -100000000, "CAR DEALER", "", What::kTooLarge);
  l.statement[1].rounded = true;
  l.statement.left_out.push_back({7, "an amount that cannot be read: \"1.2.3\""});
  l.statement.skipped.push_back({9, "a summary line"});
  return l;
}

TEST(ImportListing, ListsEveryEntryInAlignedColumnsAndAsCsv) {
  const Listed l = Sample();
  std::ostringstream text, csv;
  WriteListing(l.statement, l.merge, ListFormat::kText, text);
  WriteListing(l.statement, l.merge, ListFormat::kCsv, csv);
  EXPECT_EQ(
      text.str(),
      "Line  Date        No.   Payee                Amount  Kind    What becomes of it\n"
      "   2  2026-06-10  1043  CHECK 1043            60.00  debit   already entered: 06/08 "
      "#1043 PLUMBER 60.00 (debits.dat record 1)\n"
      "   3  2026-06-11        ACME PAYROLL        1234.56  credit  queued (its amount "
      "rounded to cents)\n"
      "  14  2026-06-12        Caf\xC3\xA9, \"Central\"       60.00  debit   already in the "
      "queue: 06/08 Caf\xC3\xA9, \"Central\" 60.00 (the queue, waiting)\n"
      "   5  2026-06-30        CAR DEALER       1000000.00  debit   above 9999.99, which the "
      "forms refuse\n"
      "   7                                                         left out: an amount that "
      "cannot be read: \"1.2.3\"\n"
      "   9                                                         skipped: a summary line\n");
  EXPECT_EQ(csv.str(),
            "line,date,number,payee,memo,amount,kind,fate,reason,match_date,match_number,"
            "match_payee,match_amount,match_in\n"
            "2,2026-06-10,1043,CHECK 1043,,60.00,debit,entered,,2026-06-08,1043,PLUMBER,60.00,"
            "debits.dat record 1\n"
            "3,2026-06-11,,ACME PAYROLL,,1234.56,credit,queued,rounded,,,,,\n"
            "14,2026-06-12,,\"Caf\xC3\xA9, \"\"Central\"\"\",,60.00,debit,in-queue,,2026-06-08,,"
            "\"Caf\xC3\xA9, \"\"Central\"\"\",60.00,\"the queue, waiting\"\n"
            "5,2026-06-30,,CAR DEALER,,1000000.00,debit,too-large,,,,,,\n"
            "7,,,,,,,left-out,\"an amount that cannot be read: \"\"1.2.3\"\"\",,,,,\n"
            "9,,,,,,,skipped,a summary line,,,,,\n");
}

}  // namespace
}  // namespace pk::import
