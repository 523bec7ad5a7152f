// Three years kept through the budget program's own screens: 2025 (January and February),
// ended on 01-04-2026; 2026 (Rent's balance typed anew before January was begun, then
// January), left with an exit backup and ended on 01-03-2027; and 2027, the working folder.
// Drive A:'s history then holds two year-end sets and a backup, and the exports of every year
// read them.
#include <gtest/gtest.h>

#include <fstream>

#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/backup_sets.h"
#include "export/export_error.h"
#include "export/export_options.h"
#include "export/exporter.h"
#include "scenarios/balances/balances_household.h"
#include "support/tool_run.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

namespace fs = std::filesystem;

class KeptYears : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpConfiguration(p, {{"Salary", "IM", 2000}},
                       {{"Rent", "EF", 800, 0}, {"Food", "EW", 50, 0}, {"Fun", "EX", 0, 0}});
    p.Type("abys");  // January 2025
    p.Type("c");
    TypeEntry(p, {"101", "01/05", "Landlord", "January rent", "800", "1"});
    TypeEntry(p, {"", "01/09", "Grocer", "Food", "45.50", "2"});
    TypeEntry(p, {"", "01/12", "Cinema", "Film", "12", "3"});
    p.Press(kEscKey);
    p.Type("d");
    TypeEntry(p, {"01/15", "Acme", "Pay", "2100", "1"});
    p.Press(kEscKey);
    p.Type("a");
    TypeTransfer(p, "01/20", "25", "2", "1");
    p.Type("s");
    ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);

    p.NewRun("02-03-2025");
    p.Type("abys");
    p.Type("c");
    TypeEntry(p, {"102", "02/05", "Landlord", "February rent", "800", "1"});
    TypeEntry(p, {"", "02/14", "Grocer", "Food", "60", "2"});
    p.Press(kEscKey);
    p.Type("d");
    TypeEntry(p, {"02/15", "Acme", "Pay", "1950", "1"});
    p.Press(kEscKey);
    ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);

    p.NewRun("01-04-2026");
    p.Type("ueyy");
    p.Press(kEscKey);
    p.Type("ae");  // Rent typed anew before January is begun
    p.Press(kBlankToEnd);
    p.Type("500");
    p.Press(kEnterKey);
    p.Type("s");
    p.Type("abys");
    p.Type("c");
    TypeEntry(p, {"103", "01/05", "Landlord", "January rent", "800", "1"});
    p.Press(kEscKey);
    p.Type("d");
    TypeEntry(p, {"01/15", "Acme", "Pay", "2000", "1"});
    p.Press(kEscKey);
    p.Press(kEscKey);  // leave, with the backup
    p.Type("y");
    p.Press({kEnterKey, kEnterKey});
    ASSERT_EQ(p.Run(), Outcome::kProgramEnded);

    p.NewRun("01-03-2027");
    p.Type("ueyy");
    p.Press(kEscKey);
    p.Type("abys");
    p.Type("c");
    TypeEntry(p, {"104", "01/05", "Landlord", "January rent", "800", "1"});
    p.Press(kEscKey);
    ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);

    for (const KeptSet& set : KeptSets(p.files().At(p.drive_a())))
      (set.kind == SetKind::kYearEnd ? year_ends : backups)
          .push_back(p.drive_a() / "history" / set.name);
    ASSERT_EQ(year_ends.size(), 2u);
    ASSERT_EQ(backups.size(), 1u);
  }

  ExportResult Export(ExportFormat format) {
    ExportOptions options;
    options.format = format;
    options.folder = p.dir().string();
    options.all_years = true;
    options.drive_a = p.drive_a().string();
    options.this_year = 2027;
    options.this_month = 1;
    return MakeExport(options);
  }

  // The envelopes as a folder's $account.bal holds them, by the journal's names; zero
  // balances, which the tools do not show, left out.
  static std::map<std::string, int64_t> Envelopes(const fs::path& folder) {
    std::ifstream in(folder / "$account.bal", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto lines = Lines(bytes);
    std::map<std::string, int64_t> envelopes;
    for (const auto& [name, line] : {std::pair<std::string, size_t>{"budget:Rent", 0},
                                     {"budget:Food", 1},
                                     {"budget:Expendable", 39}}) {
      const int64_t cents = std::llround(std::stod(lines.at(line)) * 100);
      if (cents != 0) envelopes[name] = cents;
    }
    return envelopes;
  }

  ScenarioProgram p{{.date = "01-05-2025"}};
  std::vector<fs::path> year_ends, backups;
};

TEST_F(KeptYears, TheJournalOfEveryYearPassesTheToolsAndEndsEachYearAtItsEnvelopes) {
  const ExportResult result = Export(ExportFormat::kJournal);
  EXPECT_TRUE(result.warnings.empty());
  const std::string& journal = result.text;
  // Each year closes into equity and the next opens from it; Rent's 500 typed between the
  // years is a transaction of its own.
  for (const char* text : {"2025-12-31 Closing balances\n", "2026-01-01 Opening balances\n",
                           "2026-12-31 Closing balances\n", "2027-01-01 Opening balances\n",
                           "2026-01-01 Balances changed between the years\n"})
    EXPECT_NE(journal.find(text), std::string::npos) << text;
  EXPECT_EQ(journal.find("2027-12-31 Closing"), std::string::npos);  // the year goes on
  if (!HaveTool("hledger") || !HaveTool("ledger"))
    GTEST_SKIP() << "skipped: hledger or ledger is not installed";
  const auto path = p.dir().parent_path() / "years.journal";
  {
    std::ofstream out(path, std::ios::binary);
    out << journal;
  }
  const std::string file = "'" + path.string() + "'";
  const ToolRun check = RunTool("hledger -f " + file + " check --strict");
  EXPECT_EQ(check.status, 0) << check.out;
  // A year alone, without its closing, is what its envelopes held at its end.
  const std::pair<std::string, fs::path> year_end[] = {
      {"2025", year_ends[0]}, {"2026", year_ends[1]}, {"2027", p.dir()}};
  for (const auto& [year, folder] : year_end) {
    for (const std::string& command : {"hledger -f " + file + " bal --flat -N budget -p " + year +
                                           " not:desc:'closing balances'",
                                       "ledger -f " + file + " bal --flat --no-total -p " + year +
                                           " budget and not @'Closing balances'"}) {
      const ToolRun run = RunTool(command);
      EXPECT_EQ(run.status, 0) << run.out;
      auto balances = FlatBalances(run.out);
      balances.erase("budget:adjustments");
      EXPECT_EQ(balances, Envelopes(folder)) << command << "\n" << run.out;
    }
  }
}

// The output is never written over a file of a folder read: the working folder or a set.
TEST_F(KeptYears, TheOutputIsNeverWrittenOverTheFilesOfASetRead) {
  const ExportResult result = Export(ExportFormat::kJournal);
  ExportOptions options;
  options.folder = p.dir().string();
  const auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  for (const fs::path& own : {year_ends[0] / "debits.dat", year_ends[1] / "$account.bal"}) {
    const std::string before = bytes(own);
    for (const fs::path& target : {own, own.parent_path() / ToUpper(own.filename().string())}) {
      options.output = target.string();
      EXPECT_THROW(WriteExportFile(options, result.text, result.folders), ExportError) << target;
    }
    EXPECT_EQ(bytes(own), before) << own;
  }
}

// A backup of another PURSEKEEP holds drive A: while it writes there: the export waits, then
// says so rather than read sets half kept or half pruned.
TEST_F(KeptYears, ADriveAInUseByAnotherPursekeepIsWaitedForThenNamed) {
  const FolderLock backup = p.files().LockOther(p.drive_a(), std::chrono::milliseconds(0));
  ASSERT_FALSE(backup.busy() || backup.failed());
  ExportOptions options;
  options.format = ExportFormat::kJournal;
  options.folder = p.dir().string();
  options.all_years = true;
  options.drive_a = p.drive_a().string();
  options.drive_a_wait = std::chrono::milliseconds(200);
  try {
    MakeExport(options);
    ADD_FAILURE() << "exported while drive A: was in use";
  } catch (const ExportError& e) {
    EXPECT_NE(std::string(e.what()).find("is in use by another PURSEKEEP: export again when it "
                                         "is done"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(KeptYears, ThePageNamesEveryYearAndIsWellFormed) {
  const std::string page = Export(ExportFormat::kHtml).text;
  EXPECT_EQ(page.find("<script"), std::string::npos);
  for (const char* year : {"<h2 class=\"year\">2025</h2>", "<h2 class=\"year\">2026</h2>",
                           "<h2 class=\"year\">2027</h2>", "<title>2026 spent: $800.00</title>"})
    EXPECT_NE(page.find(year), std::string::npos) << year;
  if (!HaveTool("xmllint")) GTEST_SKIP() << "skipped: xmllint is not installed";
  const auto path = p.dir().parent_path() / "years.html";
  {
    std::ofstream out(path, std::ios::binary);
    out << page;
  }
  const ToolRun lint = RunTool("xmllint --noout '" + path.string() + "'");
  EXPECT_EQ(lint.status, 0) << lint.out;
}

TEST_F(KeptYears, ADriveAWithoutYearEndSetsIsNamedAndTheWorkingYearExported) {
  const fs::path elsewhere = p.dir().parent_path() / "other-drive-a";
  fs::create_directories(elsewhere);
  for (const fs::path& drive_a : {elsewhere, elsewhere / "not-there"}) {
    SCOPED_TRACE(drive_a);
    ExportOptions options;
    options.format = ExportFormat::kJournal;
    options.folder = p.dir().string();
    options.all_years = true;
    options.drive_a = drive_a.string();
    options.this_year = 2027;
    options.this_month = 1;
    const ExportResult result = MakeExport(options);
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("no year-end set in " + (drive_a / "history").string()),
              std::string::npos)
        << result.warnings[0];
    EXPECT_EQ(result.text.find("2026-12-31 Closing balances"), std::string::npos);
    EXPECT_NE(result.text.find("2027-01-"), std::string::npos);
  }
}

TEST_F(KeptYears, ADamagedOrIncompleteSetIsWarnedAboutAndLeftOut) {
  struct Case {
    const char* what;
    void (*damage)(const fs::path& set);
    const char* warning;
  } cases[] = {
      {"a file missing", [](const fs::path& set) { fs::remove(set / "$account.inf"); },
       "is incomplete: $account.inf is missing"},
      {"an index past its records",
       [](const fs::path& set) { std::ofstream(set / "debits.idx") << "1\r\n105\r\n1\r\n99\r\n"; },
       "debits.idx: a bad or missing file was encountered"},
  };
  for (const Case& c : cases) {
    const fs::path kept = p.dir().parent_path() / "kept";
    fs::copy(year_ends[0], kept,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    c.damage(year_ends[0]);
    const ExportResult result = Export(ExportFormat::kJournal);
    ASSERT_EQ(result.warnings.size(), 1u) << c.what;
    EXPECT_NE(result.warnings[0].find(year_ends[0].filename().string()), std::string::npos);
    EXPECT_NE(result.warnings[0].find(c.warning), std::string::npos) << result.warnings[0];
    EXPECT_EQ(result.text.find("2025-"), std::string::npos) << c.what;  // left out
    EXPECT_NE(result.text.find("2026-12-31 Closing balances"), std::string::npos) << c.what;
    fs::remove_all(year_ends[0]);
    fs::rename(kept, year_ends[0]);
  }
}

}  // namespace
}  // namespace pk::test
