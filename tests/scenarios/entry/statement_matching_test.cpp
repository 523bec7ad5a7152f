// A month reconciled with the bank: what was typed into the forms comes back from the bank
// under the bank's own texts and a day or two later, and is not queued again; what is new is;
// and the same month downloaded again in another format adds nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "budget/files/import_queue.h"
#include "import/import_command.h"
#include "scenarios/balances/balances_household.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

const Key kF7 = Extended(key::kF7);
const Key kF10 = Extended(key::kF10);

// The bank's OFX download of June: the check, the card payment and the pay typed before,
// under its texts and dated one or two days later, and two payments that are new.
const char kOfx[] =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
    "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
    "<DTSERVER>20260615<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\r\n"
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>121000248<ACCTID>9876543<ACCTTYPE>CHECKING"
    "</BANKACCTFROM>\r\n<BANKTRANLIST><DTSTART>20260601<DTEND>20260615\r\n"
    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20260602<TRNAMT>1000.00<FITID>202606020001"
    "<NAME>ACME CORP PAYROLL<MEMO>DIRECT DEP</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20260610<TRNAMT>-60.00<FITID>202606100001"
    "<CHECKNUM>1043<NAME>CHECK 1043</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>POS<DTPOSTED>20260611<TRNAMT>-45.99<FITID>202606110001"
    "<NAME>POS 4411 SHELL OIL 0042</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>POS<DTPOSTED>20260612<TRNAMT>-23.50<FITID>202606120001"
    "<NAME>AMAZON MKTPLACE PMTS</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>POS<DTPOSTED>20260613<TRNAMT>-8.20<FITID>202606130001"
    "<NAME>WALGREENS #1234</STMTTRN>\r\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>1862.31<DTASOF>20260615</LEDGERBAL>\r\n"
    "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";

// The same month as the bank's CSV export: no ids, other texts.
const char kCsv[] =
    "Posting Date,Description,Amount,Check Number\r\n"
    "06/02/2026,ACME PAYROLL DIRECT DEP,1000.00,\r\n"
    "06/10/2026,CHECK # 1043,-60.00,1043\r\n"
    "06/11/2026,SHELL OIL 0042 SPRINGFIELD,-45.99,\r\n"
    "06/12/2026,AMAZON MARKETPLACE,-23.50,\r\n"
    "06/13/2026,WALGREENS STORE 1234,-8.20,\r\n";

std::string Import(ScenarioProgram& p, const char* name, const std::string& statement,
                   std::vector<std::string> options = {}) {
  const std::string path = (p.dir().parent_path() / name).string();
  std::ofstream(path, std::ios::binary) << statement;
  std::vector<std::string> args = {path, "-C", p.dir().string()};
  args.insert(args.end(), options.begin(), options.end());
  std::ostringstream out, err;
  PosixFileSystem fs;
  const int status = import::RunImport(args, out, err, fs, {2026, 6, 15});
  EXPECT_EQ(status, 0) << err.str();
  return out.str() + err.str();
}

TEST(StatementMatching, WhatWasTypedIsNotQueuedAgainAndAnotherFormatAddsNothing) {
  ScenarioProgram p;
  SetUpHouseholdWithIncomes(p, 6);
  // The user's own entries, typed on the days they were made.
  p.NewRun();
  p.Type("c");
  TypeEntry(p, {"1043", "06/08", "Plumber", "Tap", "60", "3"});
  TypeEntry(p, {"", "06/10", "Shell", "Gas", "45.99", "3"});
  p.Press(kEscKey);
  p.Type("d");
  TypeEntry(p, {"06/01", "Employer", "June pay", "1000", "1"});
  p.Press(kEscKey);
  p.Run();

  // A dry run lists each entry with what it matches, and changes nothing.
  const std::string listed = Import(p, "june.ofx", kOfx, {"-n"});
  EXPECT_FALSE(p.HasFile("pursekep.que"));
  for (const char* line : {
           "2026-06-02        ACME CORP PAYROLL        1000.00  credit  already entered: 06/01 "
           "EMPLOYER 1000.00 (credits.dat record 1)",
           "2026-06-10  1043  CHECK 1043                 60.00  debit   already entered: 06/08 "
           "#1043 PLUMBER 60.00 (debits.dat record 1)",
           "2026-06-11        POS 4411 SHELL OIL 0042    45.99  debit   already entered: 06/10 "
           "SHELL 45.99 (debits.dat record 2)",
           "2026-06-12        AMAZON MKTPLACE PMTS       23.50  debit   queued",
           "2026-06-13        WALGREENS #1234             8.20  debit   queued",
       })
    EXPECT_NE(listed.find(line), std::string::npos) << line << "\n" << listed;
  EXPECT_NE(listed.find("would queue 2 debits and 0 credits\n  3 already entered\n"),
            std::string::npos)
      << listed;

  // The import queues the two new ones only.
  const std::string said = Import(p, "june.ofx", kOfx);
  EXPECT_NE(said.find("queued 2 debits and 0 credits\n  3 already entered\n"), std::string::npos)
      << said;
  // The bank's balance beside the envelopes: 10.00 + 80.00 - 60.00 - 45.99 - 15.50 + 42.50,
  // less the two waiting checks.
  EXPECT_NE(said.find("  the bank's balance on 2026-06-15: 1862.31\n"
                      "  the envelopes (accounts and Expendable) with the 2 waiting entries "
                      "posted: -20.69\n"
                      "  difference: 1883.00 (the bank holds more)\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(p.ReadFile("pursekep.que"),
            "PURSEKEEP IMPORT QUEUE 1\r\n"
            "Q\tD\tI202606120001\t2026-06-12\t\t2350\tAMAZON MKTPLACE PMTS\t\r\n"
            "Q\tD\tI202606130001\t2026-06-13\t\t820\tWALGREENS #1234\t\r\n");

  // One of them posted through F7, the other left waiting.
  p.NewRun();
  p.Type("c");
  p.Press(kF7);
  p.Type("5");
  p.Press({kF10, kEscKey});
  p.Run();
  ASSERT_EQ(p.ReadFile("debits.dat").size(), 3u * 65);

  // The CSV export of the same month: every entry is one the books or the queue hold.
  const std::string queue = p.ReadFile("pursekep.que");
  const std::string again = Import(p, "june.csv", kCsv, {"--format-out", "text"});
  EXPECT_NE(again.find("queued 0 debits and 0 credits\n  2 already in the queue (waiting, posted "
                       "or dropped)\n  3 already entered\n"),
            std::string::npos)
      << again;
  EXPECT_NE(again.find("AMAZON MARKETPLACE            23.50  debit   already in the queue: "
                       "06/12 AMAZON MKTPLACE PMTS 23.50 (the queue, posted)"),
            std::string::npos)
      << again;
  EXPECT_EQ(again.find("the bank's balance"), std::string::npos);  // the CSV gives none
  EXPECT_EQ(p.ReadFile("pursekep.que"), queue);
}

}  // namespace
}  // namespace pk::test
