// pursekep-import on statements it must read right or refuse: what it says of entries left
// out, lines skipped and amounts rounded, dates that could be read two ways, links, and
// statements without an entry to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "budget/files/import_queue.h"
#include "import/import_command.h"
#include "scenarios/balances/balances_household.h"
#include "support/crash_points.h"

namespace pk::test {
namespace {

class ImportReading : public ::testing::Test {
 protected:
  void SetUp() override { SetUpHousehold(p, 6); }  // June is begun

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = p.dir().parent_path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  struct Result {
    int status;
    std::string out, err;
  };
  Result Import(std::vector<std::string> args) {
    args.insert(args.end(), {"-C", p.dir().string()});
    std::ostringstream out, err;
    PosixFileSystem fs;
    const int status = import::RunImport(args, out, err, fs, {2026, 6, 15});
    return {status, out.str(), err.str()};
  }

  ScenarioProgram p;
};

TEST_F(ImportReading, DatesThatFitDayFirstAreNotQueuedMonthFirstIntoOtherMonths) {
  // A British bank's June: every date fits both orders, the amounts have a decimal point.
  const std::string june = Write("june.csv",
                                 "Date,Description,Amount\n01/06/2026,Tesco,-10.00\n"
                                 "02/06/2026,Boots,-4.50\n03/06/2026,Salary,900.00\n");
  const FolderState before = ReadFolder(p.dir());
  const Result r = Import({june});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("every date of the statement could be month first or day first: read as "
                       "they were, 3 of 3 are outside the begun month (June 2026), read the "
                       "other way 3 are in it; give the order with --date-format (dmy for day "
                       "first, mdy for month first)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFolder(p.dir()), before);
  const Result dmy = Import({june, "--date-format", "dmy"});
  EXPECT_EQ(dmy.status, 0) << dmy.err;
  EXPECT_NE(dmy.out.find("queued 2 debits and 1 credit"), std::string::npos) << dmy.out;
}

TEST_F(ImportReading, AStandingOrdersReferenceDoesNotHideNextMonthsPayment) {
  // May's rent, posted from the queue, had the same reference as June's.
  ImportQueue earlier;
  earlier.entries.push_back({QueuedEntry::State::kPosted, QueuedEntry::Kind::kDebit, "ISO-RENT-7",
                             2026, 5, 1, "", 80000, "Landlord", ""});
  WriteImportQueue(p.files(), earlier);
  const Result r = Import({Write("june.csv",
                                 "Date,Payee,Reference,Amount\n06/01/2026,Landlord,SO-RENT-7,"
                                 "-800.00\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("queued 1 debit and 0 credits"), std::string::npos) << r.out;
}

TEST_F(ImportReading, SaysWhatItLeftOutSkippedAndRounded) {
  const Result r = Import({Write(
      "june.ofx",
      "OFXHEADER:100\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\n"
      "<STMTTRN><DTPOSTED>20260605<TRNAMT>-00000000001500.0000<FITID>A1<NAME>RENT</STMTTRN>\n"
      "<STMTTRN><DTPOSTED>20260606<TRNAMT>-12.3450<FITID>A2<NAME>GAS</STMTTRN>\n"
      "<STMTTRN><DTPOSTED>20260631<TRNAMT>-1<FITID>A3<NAME>BAD</STMTTRN>\n"
      "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("(OFX): 2 entries\n"
                       "  left out (line 6): an entry without a valid date (DTPOSTED "
                       "\"20260631\")\n"
                       "  1 amount with more than two decimals rounded to cents\n"
                       "  queued 2 debits and 0 credits\n"),
            std::string::npos)
      << r.out;
  const Result csv =
      Import({Write("june.csv", "Date,Payee,Amount\n06/01/2026,A,-1\nTotal,,-1\n"), "-n"});
  EXPECT_NE(csv.out.find("  skipped, not an entry (line 3): a date that cannot be read: "
                         "\"Total\"\n"),
            std::string::npos)
      << csv.out;
}

TEST_F(ImportReading, AStatementWithoutAnEntryToReadIsAFailure) {
  const struct {
    const char* name;
    const char* bytes;
    const char* message;
  } cases[] = {
      {"header.csv", "Date,Payee,Amount\r\n", "the statement holds no entries"},
      {"paypal.csv", "Date,Name,Shipping and Handling Amount\n06/02/2026,Book Shop,0.00\n",
       "its name only contains the word"},
      {"unreadable.ofx",
       "OFXHEADER:100\n\n<OFX><STMTTRN><DTPOSTED>20260607<TRNAMT>x</STMTTRN></OFX>\n",
       "no entry could be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Import({Write(c.name, c.bytes)});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(ImportReading, AStatementNamedThroughALinkIsReadAndABadLinkIsNamed) {
  namespace fs = std::filesystem;
  const std::string june = Write("june.qif", "!Type:Bank\nD6/10/26\nT-12.34\nPGrocer\n^\n");
  const fs::path downloads = p.dir().parent_path() / "latest.qif";
  fs::create_symlink(june, downloads);
  const Result r = Import({downloads.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("queued 1 debit"), std::string::npos) << r.out;

  const fs::path device = p.dir().parent_path() / "device.qif";
  const fs::path gone = p.dir().parent_path() / "gone.qif";
  fs::create_symlink("/dev/null", device);
  fs::create_symlink(p.dir().parent_path() / "removed.qif", gone);
  const struct {
    fs::path link;
    std::string message;
  } cases[] = {
      {device, device.string() + ": a link to \"/dev/null\", which is not a regular file"},
      {gone, gone.string() + ": a link to \"" + (p.dir().parent_path() / "removed.qif").string() +
                 "\", which cannot be read: No such file or directory"},
  };
  for (const auto& c : cases) {
    const Result bad = Import({c.link.string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find(c.message), std::string::npos) << bad.err;
  }
}

}  // namespace
}  // namespace pk::test
