#include <gtest/gtest.h>

#include "basic/text.h"
#include "export/export_error.h"
#include "export/export_options.h"
#include "export/exporter.h"
#include "export/years.h"
#include "platform/files.h"
#include "unit/export/small_folder.h"

namespace pk {
namespace {

// Only ExportError is turned into text; any other exception escapes and fails the test. The
// fallback text matches none of the expected verdicts, so an export that wrongly succeeds is
// reported as well.
std::string Refusal(const ExportOptions& options) {
  try {
    MakeExport(options);
  } catch (const ExportError& error) {
    return error.what();
  }
  return "(no refusal)";
}

// The options every folder test starts from. No output is named, so a test that writes a file has
// to set one itself.
ExportOptions Journal(const SmallFolder& f) {
  ExportOptions options;
  options.format = ExportFormat::kJournal;
  options.folder = f.t.dir.string();
  options.year = 2026;
  return options;
}

// Each folder that cannot be exported gives one clear verdict naming its file, and every
// file stays as it was: nothing is finished, repaired or created.
TEST(ExportFolder, RefusesWhatItCannotExportAndChangesNothing) {
  // The damage is a plain function pointer, which works because the lambdas capture nothing. The
  // verdict is only the part of the message that must appear. In the index cases, "1, 315, 1, 99"
  // is one entry pointing to record 99, past the end of debits.dat, while the credits index
  // announces 2 entries and holds the values of one.
  struct Case {
    const char* what;
    void (*damage)(SmallFolder&);
    const char* verdict;
  } cases[] = {
      {"a journal left by a crash",
       [](SmallFolder& f) { f.t.Write("pursekep.jnl", "journal bytes"); },
       "holds an unfinished action (pursekep.jnl): start pursekep once in this folder to "
       "finish it"},
      {"entries pending from a form",
       [](SmallFolder& f) { f.t.Write("pursekep.pnd", "D 315 1 3\r\n"); },
       "holds an unfinished action (pursekep.pnd): start pursekep once in this folder to "
       "finish it"},
      {"an index entry past the end of its records",
       [](SmallFolder& f) { f.t.Write("debits.idx", "1\r\n315\r\n1\r\n99\r\n"); },
       "debits.idx: a bad or missing file was encountered: index record past the end of its "
       "file (error 9)"},
      {"an index that ends early",
       [](SmallFolder& f) { f.t.Write("credits.idx", "2\r\n115\r\n1\r\n1\r\n"); },
       "credits.idx: a bad or missing file was encountered: the file ends early (error 62)"},
      {"a missing record file",
       [](SmallFolder& f) { std::filesystem::remove(f.t.Path("debits.dat")); },
       "debits.dat: a bad or missing file was encountered: the file is missing (error 53)"},
      {"a missing balances file",
       [](SmallFolder& f) { std::filesystem::remove(f.t.Path("$account.bal")); },
       "$account.bal: a bad or missing file was encountered: the file is missing (error 53)"},
      {"a text in the balances", [](SmallFolder& f) { f.t.Write("$account.bal", "\"Rent\"\r\n"); },
       "$account.bal: a bad or missing file was encountered: a text stands where a number "
       "belongs (error 13)"},
      {"a record with an account out of range",
       [](SmallFolder& f) {
         std::string d = f.t.Read("debits.dat");
         // Skips three whole records and then the 63 bytes before the account field: 2 + 4 + 6 +
         // 25 + 18 + 8. Account 77 is past the highest account, 40. The replacement has the same
         // length, so the later records keep their places.
         d.replace(3 * kRecordLength + 63, 2, "77");  // record 4, the rent check
         f.t.Write("debits.dat", d);
       },
       "debits.dat: a bad or missing file was encountered: record 4: account 77 out of range "
       "(error 9)"},
      {"a configuration of an earlier version",
       [](SmallFolder& f) { f.t.Write("$config.dat", "1\r\n\"Reserved\"\r\n"); },
       "$config.dat: Data for previous version found! (pursekep-convert turns it into this "
       "version's files)"},
      {"an empty folder",
       [](SmallFolder& f) {
         // Only the contents go and the folder itself stays, so the verdict is about a missing
         // budget and not about a missing folder.
         for (const auto& entry : std::filesystem::directory_iterator(f.t.dir))
           std::filesystem::remove(entry.path());
       },
       "holds no budget ($config.dat is missing): start pursekep there first, or name the "
       "folder with -C"},
  };
  for (const Case& c : cases) {
    SmallFolder f;
    c.damage(f);
    // Taken after the damage, so the comparison shows only what the export did.
    const auto before = f.t.Snapshot();
    const std::string verdict = Refusal(Journal(f));
    EXPECT_NE(verdict.find(c.verdict), std::string::npos) << c.what << ": " << verdict;
    // The verdict has to fit on one line, whichever file it names.
    EXPECT_EQ(verdict.find('\n'), std::string::npos) << c.what;
    EXPECT_EQ(f.t.Snapshot(), before) << c.what;
  }
}

TEST(ExportFolder, ACopyOfPursekepWorkingInTheFolderIsMetAsASecondCopyIs) {
  SmallFolder f;
  Files budget_program(f.t.dir);
  // Fatal, because without the lock in place the export would have no reason to refuse. The
  // locking object stays alive until the test ends.
  ASSERT_TRUE(budget_program.LockFolder());
  EXPECT_NE(Refusal(Journal(f)).find("a copy of pursekep is working in "), std::string::npos);
}

TEST(ExportFolder, AFolderThatIsNotThereIsNamed) {
  ExportOptions options;
  options.folder = "/nonexistent/budget";
  // The whole message is compared, path included. Format and year keep their defaults, since the
  // folder is what must be reported.
  EXPECT_EQ(Refusal(options), "/nonexistent/budget: no such folder");
}

// The folder's files are matched as the file layer matches them: case-blind, by any path to
// the folder, and under any other name of the same file.
TEST(ExportFolder, TheOutputIsNeverWrittenOverOneOfTheFoldersFilesUnderAnyName) {
  SmallFolder f;
  for (const char* name : {"debits.dat", "credits.idx", "$config.dat"})
    std::filesystem::rename(f.t.Path(name), f.t.dir / ToUpper(name));
  const auto outside = f.t.dir.parent_path() / (f.t.dir.filename().string() + "-links");
  std::filesystem::create_directory(outside);
  std::filesystem::create_hard_link(f.t.dir / "DEBITS.DAT", outside / "hard.csv");
  std::filesystem::create_symlink(f.t.dir / "CREDITS.IDX", outside / "soft.csv");
  std::filesystem::create_directory_symlink(f.t.dir, outside / "folder");
  const auto before = f.t.Snapshot();
  struct Case {
    std::string output;
    std::string working_folder;  // where a relative output is taken from
  } cases[] = {
      {"debits.dat", f.t.dir.string()},  // beside DEBITS.DAT, from inside the folder
      {"./Credits.Idx", f.t.dir.string()},
      {(f.t.dir / "$CONFIG.dat").string(), "/"},
      {(outside / "folder" / "debits.DAT").string(), "/"},
      {(outside / "hard.csv").string(), "/"},
      {(outside / "soft.csv").string(), "/"},
      {(f.t.dir / "pursekep.jnl").string(), "/"},
      {(f.t.dir / "PURSEKEP.QUE").string(), "/"},
      {(f.t.dir / ".pk-tmp-1234").string(), "/"},
  };
  const auto home = std::filesystem::current_path();
  for (const Case& c : cases) {
    ExportOptions options = Journal(f);
    options.folder = c.working_folder == "/" ? f.t.dir.string() : ".";
    options.output = c.output;
    std::filesystem::current_path(c.working_folder);
    EXPECT_THROW(WriteExportFile(options, "x"), ExportError) << c.output;
    std::filesystem::current_path(home);
    EXPECT_EQ(f.t.Snapshot(), before) << c.output;
  }
  EXPECT_EQ(std::filesystem::file_size(outside / "hard.csv"), f.t.Read("DEBITS.DAT").size());
  ExportOptions options = Journal(f);
  options.output = f.t.Path("2026.journal").string();
  WriteExportFile(options, "text\n");
  EXPECT_EQ(f.t.Read("2026.journal"), "text\n");
  std::filesystem::remove_all(outside);
}

TEST(ExportOptions, CommandLines) {
  const ExportOptions o = ParseExportOptions({"journal", "-C", "/a", "--year", "2025", "-o", "f"});
  EXPECT_EQ(o.format, ExportFormat::kJournal);
  EXPECT_EQ(o.folder, "/a");
  EXPECT_EQ(o.year, 2025);
  EXPECT_EQ(o.output, "f");
  EXPECT_EQ(ParseExportOptions({"--year=2024", "csv-balances"}).year, 2024);
  EXPECT_TRUE(ParseExportOptions({"--help"}).help);
  const ExportOptions years = ParseExportOptions(
      {"html", "--all-years", "--drive-a=/a", "--year", "2026-01-03=2025", "--year=2027"});
  EXPECT_TRUE(years.all_years);
  EXPECT_EQ(years.drive_a, "/a");
  EXPECT_EQ(years.year, 2027);
  EXPECT_EQ(years.set_years, (std::map<std::string, int>{{"2026-01-03", 2025}}));
  const std::vector<std::vector<std::string>> wrong = {{"csv", "--all-years"},
                                                       {"journal", "--drive-a", "/a"},
                                                       {"journal", "--year", "2026-01-03=2025"},
                                                       {"html", "--all-years", "--year", "=2025"},
                                                       {"html", "--all-years", "--year", "x=25"},
                                                       {},
                                                       {"pdf"},
                                                       {"csv", "html"},
                                                       {"csv", "--year", "26"},
                                                       {"csv", "-C"},
                                                       {"csv", "-o", ""},
                                                       {"csv", "--bogus"},
                                                       {"csv", "--year", "20x6"}};
  for (const auto& args : wrong) EXPECT_THROW(ParseExportOptions(args), UsageError) << args.size();
}

// A year-end set closes the year its files are of: a set made in January to June closes the
// year before, one made in July to December its own year unless it holds later months.
TEST(ExportYears, TheYearASetCloses) {
  struct Case {
    const char* stamp;
    int latest_month;
    int year;
  } cases[] = {{"2026-01-03 09.30", 12, 2025}, {"2026-01-03 09.30", 1, 2025},
               {"2026-06-30 18.00", 6, 2025},  {"2025-12-31 17.20", 12, 2025},
               {"2025-12-20 10.00", 12, 2025}, {"2025-09-01 10.00", 8, 2025},
               {"2025-09-01 10.00", 10, 2024}, {"2025-07-01 10.00", 0, 2025}};
  for (const Case& c : cases)
    EXPECT_EQ(YearClosedBy(c.stamp, c.latest_month), c.year) << c.stamp << " " << c.latest_month;
}

}  // namespace
}  // namespace pk
