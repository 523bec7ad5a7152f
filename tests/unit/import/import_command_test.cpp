// pursekep-import on a budget folder: what it queues, what it leaves out and says, and that
// it changes no data file and nothing at all when it refuses.
#include "import/import_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "budget/files/import_queue.h"
#include "import/bank_profile.h"
#include "scenarios/balances/balances_household.h"
#include "support/crash_points.h"

namespace pk::test {
namespace {

// Five entries: four in June (the begun month), one in May; the Grocer check is in the queue
// already from an earlier import.
const char kStatement[] =
    "!Type:Bank\n"
    "D6/10/26\nT-12.34\nPGrocer\nN101\n^\n"
    "D5/30/26\nT-40\nPOld shop\n^\n"
    "D6/11/26\nT-30\nPGarage\nMoil change\nN102\n^\n"
    "D6/12/26\nT1200\nPEmployer\n^\n"
    "D6/13/26\nT-5.5\nPCafe\n^\n";

// What a run of the command leaves behind: its exit status and the text of its two output streams.
struct Result {
  int status;
  std::string out, err;
};

Result Import(ScenarioProgram& p, std::vector<std::string> args,
              const import::WorkingDate& today = {2026, 6, 15}) {
  std::ostringstream out, err;
  PosixFileSystem fs;
  for (std::string& a : args)
    if (a == "DIR") a = p.dir().string();
  const int status = import::RunImport(args, out, err, fs, today);
  return {status, out.str(), err.str()};
}

// Each test starts from a fresh household folder with June begun, a statement to import, and a
// queue that already holds the statement's first entry.
class ImportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpHousehold(p, 6);
    // The statement lies beside the budget folder, not in it, so it does not appear when the
    // folder is compared.
    statement = p.dir().parent_path() / "june.qif";
    // The unnamed stream is closed at the end of this statement, so the file is complete before an
    // import reads it.
    std::ofstream(statement, std::ios::binary) << kStatement;
    ImportQueue earlier;
    // The key is made of the date, the kind with the amount in cents, and the payee in capitals.
    // The statement's check of 6/10/26 for -12.34 to Grocer gives this same key, and that is how
    // the import knows it again.
    earlier.entries.push_back({QueuedEntry::State::kWaiting, QueuedEntry::Kind::kDebit,
                               "H20260610D1234:GROCER", 2026, 6, 10, "101", 1234, "Grocer", ""});
    WriteImportQueue(p.files(), earlier);
  }
  ScenarioProgram p;
  std::filesystem::path statement;
};

TEST_F(ImportCommand, QueuesTheNewEntriesOfTheBegunMonthAndSaysWhatItDid) {
  const FolderState before = ReadFolder(p.dir());
  const Result r = Import(p, {statement.string(), "-C", "DIR"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, statement.string() +
                       " (QIF): 5 entries\n"
                       "  queued 2 debits and 1 credit\n"
                       "  1 already in the queue (waiting, posted or dropped)\n"
                       "  1 outside the begun month (June 2026)\n"
                       "  waiting: 3 debits and 1 credit\n");
  EXPECT_NE(r.out.find("queued 2 debits and 1 credit\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 already in the queue"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 outside the begun month (June 2026)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("waiting: 3 debits and 1 credit\n"), std::string::npos) << r.out;
  EXPECT_EQ(p.ReadFile("pursekep.que"),
            "PURSEKEEP IMPORT QUEUE 1\r\n"
            "Q\tD\tH20260610D1234:GROCER\t2026-06-10\t101\t1234\tGrocer\t\r\n"
            "Q\tD\tH20260611D3000:GARAGE\t2026-06-11\t102\t3000\tGarage\toil change\r\n"
            "Q\tC\tH20260612C120000:EMPLOYER\t2026-06-12\t\t120000\tEmployer\t\r\n"
            "Q\tD\tH20260613D550:CAFE\t2026-06-13\t\t550\tCafe\t\r\n");
  // No data file changed; the queue is the only new byte in the folder.
  FolderState after = ReadFolder(p.dir());
  after.erase("pursekep.que");
  FolderState before_without_queue = before;
  before_without_queue.erase("pursekep.que");
  EXPECT_EQ(after, before_without_queue);

  // The same statement again adds nothing and leaves the queue as it is.
  const std::string queue = p.ReadFile("pursekep.que");
  const Result again = Import(p, {statement.string(), "-C", "DIR"});
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("queued 0 debits and 0 credits\n"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("4 already in the queue"), std::string::npos) << again.out;
  EXPECT_EQ(p.ReadFile("pursekep.que"), queue);
}

TEST_F(ImportCommand, AnEntryTypedInTheFormIsAlreadyEntered) {
  p.NewRun();
  p.Type("c");
  // The fields in the order the form asks for them: ID, date, payee, item, amount and account,
  // with ID and item left blank.
  for (std::string_view text : {"", "06/13", "Cafe", "", "5.50", "1"}) {
    p.Type(text);
    p.Press(kEnterKey);
  }
  p.Press({Extended(key::kF10), kEscKey});
  // The keys were lined up beforehand and are worked through here, so the entry is stored before
  // the import looks for it.
  p.Run();
  const Result r = Import(p, {statement.string(), "-C", "DIR"});
  // The typed entry matches the statement's Cafe line, 5.50 against -5.5 on the same day. That
  // leaves the Garage debit and the Employer credit to queue.
  EXPECT_NE(r.out.find("queued 1 debit and 1 credit\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 already entered\n"), std::string::npos) << r.out;
}

TEST_F(ImportCommand, EntriesOfJuneOfAnotherYearAreOutsideTheBegunMonth) {
  const std::string two_junes = (p.dir().parent_path() / "two-junes.qif").string();
  std::ofstream(two_junes, std::ios::binary)
      << "!Type:Bank\nD6/20/25\nT-10\nPLast year\n^\nD6/20/26\nT-20\nPThis year\n^\n"
         "D6/20/27\nT-30\nPNext year\n^\n";
  // June is begun: in June 2026 it is June 2026, and so it is in January 2027.
  for (const import::WorkingDate today : {import::WorkingDate{2026, 6, 15}, {2027, 1, 2}}) {
    SCOPED_TRACE(today.year);
    const Result r = Import(p, {two_junes, "-C", "DIR", "-n"}, today);
    EXPECT_NE(r.out.find("would queue 1 debit and 0 credits\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 outside the begun month (June 2026)"), std::string::npos) << r.out;
  }
  // In March 2026 the June begun is June 2025.
  const Result r = Import(p, {two_junes, "-C", "DIR", "-n"}, {2026, 3, 1});
  EXPECT_NE(r.out.find("2 outside the begun month (June 2025)"), std::string::npos) << r.out;
}

// The spellings the man page gives: -h for the usage, qfx for OFX, a tab as the delimiter in
// each of its three forms. Each is a dry run of one June entry.
TEST_F(ImportCommand, TheOptionsOfTheManPageWork) {
  const std::string ofx = (p.dir().parent_path() / "june.qfx").string();
  std::ofstream(ofx, std::ios::binary)
      << "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS>"
         "<STMTRS><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260614<TRNAMT>-7.25"
         "<FITID>F1<NAME>Baker</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>"
         "</OFX>\r\n";
  const std::string tabbed = (p.dir().parent_path() / "june.tsv").string();
  std::ofstream(tabbed, std::ios::binary) << "Date\tPayee\tAmount\n06/14/2026\tBaker\t-7.25\n";
  const struct {
    std::vector<std::string> args;
    const char* said;  // on standard output
  } cases[] = {
      {{"-h"}, "Usage: pursekep-import FILE"},
      {{ofx, "--format", "qfx"}, "(OFX): 1 entry\n  would queue 1 debit"},
      {{tabbed, "--delimiter", "tab"}, "(CSV): 1 entry\n  would queue 1 debit"},
      {{tabbed, "--delimiter", "\\t"}, "(CSV): 1 entry\n  would queue 1 debit"},
      {{tabbed, "--delimiter", "\t"}, "(CSV): 1 entry\n  would queue 1 debit"},
  };
  const FolderState before = ReadFolder(p.dir());
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    if (args.size() > 1) args.insert(args.end(), {"-C", "DIR", "-n"});
    SCOPED_TRACE(args[args.size() > 1 ? 2 : 0]);
    const Result r = Import(p, args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
  }
  EXPECT_EQ(ReadFolder(p.dir()), before);
}

TEST_F(ImportCommand, RefusalsChangeNothing) {
  const std::string bad = (p.dir().parent_path() / "bad.ofx").string();
  std::ofstream(bad, std::ios::binary) << "OFXHEADER:100\n\n<OFX><STMTTRN><DTPOSTED>2026";
  const std::string binary = (p.dir().parent_path() / "binary.csv").string();
  // The length is given because the text holds a zero byte, at which a plain C string would end:
  // 18 characters of heading and three binary bytes make 21.
  std::ofstream(binary, std::ios::binary) << std::string("Date,Payee,Amount\n\0\x01\x02", 21);
  // Status 1 is for a statement or folder that cannot be used, 2 for a command line that is wrong
  // in itself.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{bad, "-C", "DIR"}, 1, "bad.ofx: the statement is cut short"},
      {{binary, "-C", "DIR"}, 1, "a binary file"},
      {{"/nonexistent/june.qif", "-C", "DIR"}, 1, "No such file"},
      {{"/dev/zero", "-C", "DIR"}, 1, "not a regular file"},
      {{statement.string(), "-C", "/nonexistent"}, 1, "no such folder"},
      {{statement.string(), "-C", "DIR", "--format", "pdf"}, 2, "--format"},
      {{statement.string(), "--columns", "date,cost"}, 2, "unknown column \"cost\""},
      {{"-C", "DIR"}, 2, "which statement?"},
      {{statement.string(), "-C", "DIR", "--bogus"}, 2, "unknown option --bogus"},
  };
  const FolderState before = ReadFolder(p.dir());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Result r = Import(p, c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Checked after every case and not once at the end, so a change is reported with the case that
    // made it.
    EXPECT_EQ(ReadFolder(p.dir()), before);
  }
}

TEST_F(ImportCommand, RefusedWhilePursekepWorksInTheFolderOrAnActionWasCutShort) {
  const FolderState before = ReadFolder(p.dir());
  {
    Files running(p.dir());
    ASSERT_TRUE(running.LockFolder());
    // The folder is named as the user named it, without "." steps or a trailing "/".
    for (const std::string& folder : {p.dir().string(), p.dir().string() + "/.",
                                      p.dir().string() + "/", p.dir().string() + "/./"}) {
      const Result r = Import(p, {statement.string(), "-C", folder});
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find("pursekep is working in this folder (" + p.dir().string() + ")"),
                std::string::npos)
          << r.err;
    }
  }
  EXPECT_EQ(ReadFolder(p.dir()), before);
  p.WriteFile("pursekep.jnl", "x");
  const Result r = Import(p, {statement.string(), "-C", "DIR"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cut short"), std::string::npos) << r.err;
}

// A statement whose entries would take the queue past its bound is refused as a whole, the
// queue left as it was.
TEST_F(ImportCommand, AnImportPastTheQueuesBoundIsRefusedBeforeAnythingIsWritten) {
  ImportQueue full;
  QueuedEntry e{
      QueuedEntry::State::kPosted,      QueuedEntry::Kind::kDebit,       "", 2026, 6, 1, "", 100,
      std::string(kMaxQueueField, 'w'), std::string(kMaxQueueField, 'w')};
  for (size_t bytes = 0, i = 0; bytes < kMaxQueueBytes - 4000; ++i) {
    e.key = "IT" + std::to_string(i);
    full.entries.push_back(e);
    bytes += ImportQueueBytes({{e}}).size() - 26;
  }
  WriteImportQueue(p.files(), full);
  const FolderState before = ReadFolder(p.dir());
  std::string csv = "Date,Payee,Amount\n";
  for (int i = 0; i < 200; ++i) csv += "06/15/2026,Shop " + std::to_string(i) + ",-1.00\n";
  const auto path = p.dir().parent_path() / "many.csv";
  std::ofstream(path, std::ios::binary) << csv;
  const Result r = Import(p, {path.string(), "-C", "DIR"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("more than the 4194304 it can take; nothing was queued"), std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFolder(p.dir()), before);
}

// A folder used for years keeps its queue small: what was posted or dropped before the month
// before the begun one leaves at the next import; what waits stays.
TEST_F(ImportCommand, PostedAndDroppedEntriesOfMonthsLongGoneLeaveTheQueue) {
  p.WriteFile("pursekep.que",
              "PURSEKEEP IMPORT QUEUE 1\r\n"
              "P\tD\tIOLD1\t2026-03-10\t\t100\tMarch\t\r\n"
              "X\tD\tIOLD2\t2025-12-10\t\t100\tDecember\t\r\n"
              "Q\tD\tIOLD3\t2026-03-11\t\t100\tStill waiting\t\r\n"
              "P\tD\tIMAY1\t2026-05-30\t\t100\tMay\t\r\n");
  const Result r = Import(p, {statement.string(), "-C", "DIR"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string queue = p.ReadFile("pursekep.que");
  EXPECT_EQ(queue.find("IOLD1"), std::string::npos);
  EXPECT_EQ(queue.find("IOLD2"), std::string::npos);
  EXPECT_NE(queue.find("Q\tD\tIOLD3"), std::string::npos);
  EXPECT_NE(queue.find("P\tD\tIMAY1"), std::string::npos);
}

TEST_F(ImportCommand, ADamagedQueueIsSetAsideAndANewOneBegun) {
  // The heading is good and only the entry is damaged, yet the whole file is set aside with its
  // bytes unchanged.
  p.WriteFile("pursekep.que", "PURSEKEEP IMPORT QUEUE 1\r\nQ\tD\tgarbage\r\n");
  const Result r = Import(p, {statement.string(), "-C", "DIR"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("set aside as pursekep.que.bad"), std::string::npos) << r.err;
  EXPECT_EQ(p.ReadFile("pursekep.que.bad"), "PURSEKEEP IMPORT QUEUE 1\r\nQ\tD\tgarbage\r\n");
  // Three debits and not two: the earlier queue is gone, so nothing marks the Grocer check as
  // known and it is queued again.
  EXPECT_NE(r.out.find("queued 3 debits and 1 credit\n"), std::string::npos) << r.out;
}

// A Dutch bank's export: semicolons, day first, a decimal comma, and a first column that is
// the account.
const char kDutchCsv[] =
    "Rekening;Datum;Naam;Bedrag\n"
    "NL01BANK0123;10-06-2026;Albert Heijn;-23,45\n"
    "NL01BANK0123;11-06-2026;Salaris;1.200,00\n";

struct Profiles {
  explicit Profiles(ScenarioProgram& p)
      : folder(p.dir().parent_path() / "config" / "pursekeep" / "profiles"),
        statement((p.dir().parent_path() / "ing.csv").string()) {
    std::ofstream(statement, std::ios::binary) << kDutchCsv;
  }
  Result Run(ScenarioProgram& p, std::vector<std::string> args) {
    std::ostringstream out, err;
    PosixFileSystem fs;
    for (std::string& a : args)
      if (a == "DIR") a = p.dir().string();
    const int status = import::RunImport(args, out, err, fs, {2026, 6, 15}, folder);
    return {status, out.str(), err.str()};
  }
  std::filesystem::path folder;
  std::string statement;
};

TEST_F(ImportCommand, ABanksOptionsAreSavedOnceAndUsedByName) {
  Profiles profiles(p);
  const Result saved =
      profiles.Run(p, {profiles.statement, "-C", "DIR", "-n", "--columns", "-,date,payee,amount",
                       "--date-format", "DD-MM-YYYY", "--decimal-comma", "--delimiter", ";",
                       "--format-out", "text", "--save-profile", "ing"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_NE(saved.out.find("saved the bank profile ing (" + (profiles.folder / "ing").string()),
            std::string::npos)
      << saved.out;
  std::ifstream in(profiles.folder / "ing", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(),
            "# pursekep-import bank profile \"ing\", written by --save-profile: one option a "
            "line, as on the command line\n"
            "--columns -,date,payee,amount\n"
            "--date-format DD-MM-YYYY\n"
            "--decimal-comma\n"
            "--delimiter ;\n");
  EXPECT_EQ(std::filesystem::status(profiles.folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  const Result used = profiles.Run(p, {profiles.statement, "-C", "DIR", "--profile", "ing"});
  ASSERT_EQ(used.status, 0) << used.err;
  EXPECT_NE(used.out.find("queued 1 debit and 1 credit"), std::string::npos) << used.out;
  EXPECT_NE(p.ReadFile("pursekep.que").find("2026-06-11\t\t120000\tSalaris"), std::string::npos);
  // An option given on the command line wins over the profile's: read month first, the
  // dates are in October.
  const Result overridden = profiles.Run(
      p, {profiles.statement, "-C", "DIR", "-n", "--profile", "ing", "--date-format", "mdy"});
  EXPECT_NE(overridden.out.find("2 outside the begun month"), std::string::npos) << overridden.out;
}

TEST_F(ImportCommand, AProfileThatCannotBeUsedIsAClearErrorAndChangesNothing) {
  Profiles profiles(p);
  std::filesystem::create_directories(profiles.folder);
  const struct {
    const char* bytes;
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {"--columns date,payee,amount\n--colums date\n",
       {"--profile", "bad"},
       1,
       "profiles/bad line 2: \"--colums\" is not an option a profile may hold; the profile is "
       "damaged"},
      {"# mine\n\n--date-format sometimes\n",
       {"--profile", "bad"},
       1,
       "profiles/bad line 3: --date-format: mdy, dmy, ymd or a pattern like DD.MM.YYYY; the "
       "profile is damaged"},
      {"--delimiter\n", {"--profile", "bad"}, 1, "line 1: --delimiter needs a value"},
      {"--decimal-comma yes\n", {"--profile", "bad"}, 1, "line 1: --decimal-comma takes no value"},
      {"-C /elsewhere\n", {"--profile", "bad"}, 1, "\"-C\" is not an option a profile may hold"},
      {"--columns date\x01\n", {"--profile", "bad"}, 1, "line 1: a control character"},
      {nullptr,
       {"--profile", "missing"},
       1,
       "no bank profile \"missing\" (" + (profiles.folder / "missing").string() +
           "); save one with --save-profile missing"},
      {nullptr, {"--profile", "../../etc/passwd"}, 2, "is no profile name"},
      {nullptr, {"--save-profile", ".hidden"}, 2, "is no profile name"},
      {nullptr, {"--profile"}, 2, "--profile needs a name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    if (c.bytes) std::ofstream(profiles.folder / "bad", std::ios::binary) << c.bytes;
    const FolderState before = ReadFolder(p.dir());
    std::vector<std::string> args = {profiles.statement, "-C", "DIR"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = profiles.Run(p, args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(ReadFolder(p.dir()), before);
  }
  // Options that do not read the statement are not saved.
  const Result unread = profiles.Run(p, {profiles.statement, "-C", "DIR", "--columns",
                                         "date,payee,amount", "--save-profile", "wrong"});
  EXPECT_EQ(unread.status, 1);
  EXPECT_NE(unread.err.find("the bank profile wrong was not saved"), std::string::npos)
      << unread.err;
  EXPECT_FALSE(std::filesystem::exists(profiles.folder / "wrong"));
  // Without a configuration folder, a profile is refused with a word on why.
  std::ostringstream out, err;
  PosixFileSystem fs;
  EXPECT_EQ(import::RunImport({profiles.statement, "-C", p.dir().string(), "--profile", "ing"}, out,
                              err, fs, {2026, 6, 15}, std::nullopt),
            1);
  EXPECT_NE(err.str().find("neither XDG_CONFIG_HOME nor HOME is set"), std::string::npos);
}

// A card issuer's export that writes a charge positive: refused until --amounts says so, and
// then its charge is a debit and its refund and payment are credits; a profile keeps it.
TEST_F(ImportCommand, ACardIssuersChargesAreDebitsOnceTheWayOfItsAmountsIsGiven) {
  Profiles profiles(p);
  const std::string amex = (p.dir().parent_path() / "amex.csv").string();
  std::ofstream(amex, std::ios::binary)
      << "Date,Description,Card Member,Account #,Amount\n"
         "06/03/2026,WHOLE FOODS MARKET,JANE DOE,-41005,54.20\n"
         "06/09/2026,AMAZON MARKETPLACE REFUND,JANE DOE,-41005,-19.99\n"
         "06/12/2026,AUTOPAY PAYMENT - THANK YOU,JANE DOE,-41005,-500.00\n";
  const FolderState before = ReadFolder(p.dir());
  const Result refused = profiles.Run(p, {amex, "-C", "DIR"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("(its column \"Card Member\")"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--amounts charges-negative"), std::string::npos) << refused.err;
  const Result unknown = profiles.Run(p, {amex, "-C", "DIR", "--amounts", "positive"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("--amounts: charges-positive or charges-negative"), std::string::npos);
  EXPECT_EQ(ReadFolder(p.dir()), before);

  const Result saved = profiles.Run(
      p, {amex, "-C", "DIR", "-n", "--amounts", "charges-positive", "--save-profile", "amex"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_NE(saved.out.find("would queue 1 debit and 2 credits"), std::string::npos) << saved.out;
  std::ifstream in(profiles.folder / "amex", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_NE(bytes.str().find("\n--amounts charges-positive\n"), std::string::npos) << bytes.str();

  const Result used = profiles.Run(p, {amex, "-C", "DIR", "--profile", "amex"});
  ASSERT_EQ(used.status, 0) << used.err;
  EXPECT_NE(used.out.find("queued 1 debit and 2 credits"), std::string::npos) << used.out;
  const ImportQueue queue = ReadImportQueue(p.files());
  const auto charge = std::find_if(queue.entries.begin(), queue.entries.end(),
                                   [](const QueuedEntry& e) { return e.cents == 5420; });
  ASSERT_NE(charge, queue.entries.end());
  EXPECT_EQ(charge->kind, QueuedEntry::Kind::kDebit);
}

TEST(BankProfile, TheFolderFollowsTheXdgRules) {
  EXPECT_EQ(import::ProfileFolder("/x/cfg", "/home/me"), "/x/cfg/pursekeep/profiles");
  EXPECT_EQ(import::ProfileFolder(nullptr, "/home/me"), "/home/me/.config/pursekeep/profiles");
  EXPECT_EQ(import::ProfileFolder("relative", "/home/me"), "/home/me/.config/pursekeep/profiles");
  EXPECT_EQ(import::ProfileFolder("", nullptr), std::nullopt);
}

}  // namespace
}  // namespace pk::test
