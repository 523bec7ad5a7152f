// The version 1.x and 2.x conversions on hand-made file sets, against golden version 3.0 files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/convert_harness.h"

namespace pk::convert::test {
namespace {

// Runs the converter's menu with queued keys on a set of old files and compares the resulting
// folder and screen with what is expected. A test copies a set with UseFixture, removes or damages
// files where needed, queues the menu choice and the answers, and calls Run to play them.
// Successful conversions are held against golden files; failed ones must leave the old files as
// they were, whether the program goes back to its menu or ends with status 1. The snapshots named
// before are taken after any damage is done, so they show what the converter itself was given.
class ConvertConversion : public ConvertScenario {};

TEST_F(ConvertConversion, Version1SetBecomesTheGoldenVersion3Files) {
  UseFixture("v1");
  Choose(1, 1);
  Type("3");
  Enter();
  const Outcome outcome = Run();  // the keys end at "Press any key for Menu."
  // No key was queued to close the completion text, so the program is still waiting there and has
  // not ended.
  EXPECT_FALSE(outcome.ended);
  EXPECT_EQ(Row(11, 31, 49), "Conversion Complete");
  EXPECT_EQ(Row(12, 30, 52), "Press any key for Menu.");
  // The whole folder is compared, so a leftover work file such as ndebits.dat fails the test just
  // as a wrong byte does.
  EXPECT_EQ(Folder(), FilesIn(FixtureSet("v1-golden")));
}

TEST_F(ConvertConversion, Version2SetBecomesTheGoldenVersion3Files) {
  UseFixture("v2");
  Choose(1, 2);
  Type("4");
  Enter();
  Run();
  EXPECT_EQ(Row(11, 31, 49), "Conversion Complete");
  EXPECT_EQ(Folder(), FilesIn(FixtureSet("v2-golden")));
}

TEST_F(ConvertConversion, AfterAConversionTheMenuHighlightsExit) {
  UseFixture("v1");
  Choose(1, 1);
  Type("3");
  Enter();
  Type(" ");  // leaves the completion text
  Run();
  // AtKey(0) serves as the picture from before the window opened, so equal text means that the
  // menu beneath was restored.
  EXPECT_EQ(Row(12), AtKey(0).Text(12));  // the window gave back what it covered
  EXPECT_EQ(Row(10, 28, 54), AtKey(0).Text(10, 28, 54));
  EXPECT_EQ(Row(14, 30, 49), "Exit Convert Program");
  EXPECT_EQ(screen_.At(14, 30).attr, 15);  // highlighted: white on black
  // An item that is not highlighted is blue on cyan: foreground 1 plus 16 times background 3,
  // which is 49.
  EXPECT_EQ(screen_.At(10, 30).attr, 1 + 16 * 3);
}

TEST_F(ConvertConversion, EitherConversionRefusesOnceVersion3FilesExist) {
  for (int item : {1, 2}) {
    SCOPED_TRACE(item);
    UseFixture("v1-golden");
    Choose(1, item);
    const auto before = Folder();
    Run();
    EXPECT_TRUE(Showed(10, 24, Message("Version 3.0 Files Exist!")));
    EXPECT_EQ(Folder(), before);
    // Both items run within one test, so the fixture is rebuilt by hand. Otherwise the second pass
    // would start with what the first one left behind.
    TearDown();
    SetUp();
  }
}

struct Refusal {
  const char* name;
  const char* fixture;
  const char* removed;  // a file taken out of the set first, or empty
  int item;
  const char* message;
};

class ConvertRefusal : public ConvertScenario, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ConvertRefusal, ShowsItsMessageAndChangesNothing) {
  const Refusal& r = GetParam();
  UseFixture(r.fixture);
  if (*r.removed) Remove(r.removed);
  const auto before = Folder();
  // No answer such as the 3 or 4 of a full conversion is queued. These checks refuse straight
  // after the menu choice, so the next key already belongs to the message box.
  Choose(1, r.item);
  Type(" ");  // closes the message box
  const Outcome outcome = Run();
  EXPECT_FALSE(outcome.ended);
  EXPECT_TRUE(Showed(10, 24, Message(r.message)));
  EXPECT_TRUE(Showed(12, 26, "Please correct and try again."));
  EXPECT_TRUE(Showed(14, 23, "<ESC> = Exit   <ENTER> = Continue"));
  EXPECT_EQ(Folder(), before);
  EXPECT_EQ(Row(10, 28, 51), "  Convert V1.x to V3.0  ");  // back in the menu, box closed
}

// The two index cases borrow the other version's set: v2 has a debits.idx, which a version 1 set
// must not have, and v1 lacks the one that version 2 needs. Item 4 is refused because the set has
// not been converted yet.
INSTANTIATE_TEST_SUITE_P(
    Checks, ConvertRefusal,
    ::testing::Values(
        Refusal{"V1WithIndexFile", "v2", "", 1, "Version 1.0 files not found!"},
        Refusal{"V1WithoutDebits", "v1", "debits.dat", 1, "DEBITS.DAT file does not exist!"},
        Refusal{"V1WithoutBalances", "v1", "accounts.bal", 1, "ACCOUNTS.BAL file does not exist!"},
        Refusal{"V2WithoutDebits", "v2", "debits.dat", 2, "DEBITS.DAT file does not exist!"},
        Refusal{"V2WithoutIndex", "v1", "", 2, "DEBITS.IDX file does not exist!"},
        Refusal{"V2WithoutBalances", "v2", "accounts.bal", 2, "ACCOUNTS.BAL file does not exist!"},
        Refusal{"RemovalBeforeConversion", "v1", "", 4, "Files Have Not Been Converted!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConvertConversion, ChecksComeInTheirOrder) {
  // No debits.dat and no accounts.bal: the version 1 conversion names debits.dat first.
  UseFixture("v1");
  Remove("debits.dat");
  Remove("accounts.bal");
  Choose(1, 1);
  // No key closes the box, so the run stops at the first complaint. Were accounts.bal checked
  // first, its message would show instead.
  Run();
  EXPECT_TRUE(Showed(10, 24, Message("DEBITS.DAT file does not exist!")));
}

// A version 1.x set whose file holds a record marked removed is not a version 1.x set. The
// refusal comes after some of the new files are converted (the credits, or the credits and
// their index): none of them is left behind, and the folder is exactly as it was.
TEST_F(ConvertConversion, RefusedVersion1ConversionLeavesTheFolderExactlyAsItWas) {
  const struct {
    const char* what;
    const char* file;
    size_t at;
    std::string mark;
  } cases[] = {
      {"the second credit removed", "credits.dat", 65 + 2, "XXXX"},
      {"the fourth debit dated December 32", "debits.dat", 3 * 65 + 6, "12/32 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseFixture("v1");
    std::string records = Read(c.file);
    records.replace(c.at, c.mark.size(), c.mark);
    Write(c.file, records);
    const auto before = Folder();
    Choose(1, 1);
    Type("3");
    Enter();
    Type(" ");
    Run();
    EXPECT_TRUE(Showed(10, 24, Message("Version 1.0 files not found!")));
    EXPECT_EQ(Folder(), before);
    EXPECT_EQ(Row(10, 28, 51), "  Convert V1.x to V3.0  ");  // window and box closed
    TearDown();
    SetUp();
  }
}

TEST_F(ConvertConversion, Version1DoesNotCreateAMissingCreditsFile) {
  UseFixture("v1");
  Remove("credits.dat");
  Choose(1, 1);
  Type("3");
  Enter();
  Run();
  EXPECT_EQ(Read("credits.dat"), "");  // the new, empty credits file
  // With no credits the index consists of its count alone.
  EXPECT_EQ(Read("credits.idx"), "0\r\n");
  EXPECT_EQ(Read("debits.dat"), Slurp(FixtureSet("v1-golden") / "debits.dat"));
}

TEST_F(ConvertConversion, Version1OnUpperCaseNamesReplacesThoseFiles) {
  // Files copied from a FAT disk often have upper-case names.
  UseFixture("v1");
  for (const char* name : {"debits.dat", "credits.dat", "config.dat", "accounts.bal"}) {
    std::string upper(name);
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    fs::rename(dir_ / name, dir_ / upper);
  }
  Choose(1, 1);
  Type("3");
  Enter();
  Run();
  // The converted data must replace the files under the names they already have. Lower-case files
  // written beside them would leave old and new data in the same folder.
  EXPECT_EQ(Read("DEBITS.DAT"), Slurp(FixtureSet("v1-golden") / "debits.dat"));
  EXPECT_EQ(Read("CREDITS.DAT"), Slurp(FixtureSet("v1-golden") / "credits.dat"));
  EXPECT_EQ(Read("$account.bal"), Slurp(FixtureSet("v1-golden") / "$account.bal"));
  EXPECT_FALSE(Has("debits.dat"));
  EXPECT_FALSE(Has("ndebits.dat"));
  EXPECT_FALSE(Has("ncredits.dat"));
}

TEST_F(ConvertConversion, ConvertingItsOwnOutputAgainGivesTheSameFiles) {
  // A version 1 conversion cut short after the data files were replaced but before the index
  // and configuration were written is simply run again.
  UseFixture("v1");
  // Converted data files beside the old config.dat and accounts.bal reproduce the interrupted
  // state. The rerun passes over records that are already converted, so converting them again must
  // not alter them. Without overwrite_existing the copy would fail, since the fixture has already
  // put a file of that name there.
  fs::copy_file(FixtureSet("v1-golden") / "debits.dat", dir_ / "debits.dat",
                fs::copy_options::overwrite_existing);
  fs::copy_file(FixtureSet("v1-golden") / "credits.dat", dir_ / "credits.dat",
                fs::copy_options::overwrite_existing);
  Choose(1, 1);
  Type("3");
  Enter();
  Run();
  EXPECT_EQ(Folder(), FilesIn(FixtureSet("v1-golden")));
}

// Record files the budget program would not load, or would load short of a cut last record:
// the conversion names the file and changes nothing, rather than report success (the version
// 2.x credits are not converted, only kept; a file of 1 GiB is never read).
TEST_F(ConvertConversion, RecordFilesTheBudgetProgramWouldNotLoadAreRefusedByName) {
  const struct {
    const char* what;
    const char* fixture;
    int item;
    const char* file;
    off_t size;  // the file cut or grown to this size (grown with blanks, or sparse when huge)
    const char* message;
  } cases[] = {
      {"version 1 debits, last record cut", "v1", 1, "debits.dat", 4 * 65 + 30,
       "DEBITS.DAT ends in a cut record!"},
      {"version 1 credits, last record cut", "v1", 1, "credits.dat", 65 + 1,
       "CREDITS.DAT ends in a cut record!"},
      {"version 2 debits, last record cut", "v2", 2, "debits.dat", 2 * 65 + 6,
       "DEBITS.DAT ends in a cut record!"},
      {"version 2 debits of 40,000 records", "v2", 2, "debits.dat", 40000 * 65,
       "DEBITS.DAT has too many records!"},
      {"version 2 credits of 1 GiB", "v2", 2, "credits.dat", off_t{1} << 30,
       "CREDITS.DAT has too many records!"},
      {"version 2 credits, last record cut", "v2", 2, "credits.dat", 65 + 64,
       "CREDITS.DAT ends in a cut record!"},
      {"version 1 debits of 1 GiB", "v1", 1, "debits.dat", off_t{1} << 30,
       "DEBITS.DAT has too many records!"},
      {"version 1 credits of 40,000 records", "v1", 1, "credits.dat", 40000 * 65,
       "CREDITS.DAT has too many records!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseFixture(c.fixture);
    const fs::path path = dir_ / c.file;
    if (c.size < (off_t{1} << 30)) {
      std::string records = Read(c.file);
      records.resize(static_cast<size_t>(c.size), ' ');
      Write(c.file, records);
    } else {
      ASSERT_EQ(truncate(path.c_str(), c.size), 0);
    }
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path() != path) before[entry.path().filename().string()] = Slurp(entry.path());
    Choose(1, c.item);
    Type(" ");  // closes the message box, before the month is asked
    EXPECT_FALSE(Run().ended);
    EXPECT_TRUE(Showed(10, 24, Message(c.message)));
    std::map<std::string, std::string> after;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path() != path) after[entry.path().filename().string()] = Slurp(entry.path());
    EXPECT_EQ(after, before);
    EXPECT_EQ(fs::file_size(path), static_cast<uintmax_t>(c.size));
    TearDown();
    SetUp();
  }
}

TEST_F(ConvertConversion, TooManyCreditsEndInTheErrorBoxWithNothingChanged) {
  UseFixture("v1");
  std::string credits;
  // The file on disk stays as it is until the loop is over, so each pass reads the same first
  // record.
  for (int i = 0; i < 501; ++i) credits += Read("credits.dat").substr(0, 65);
  Write("credits.dat", credits);
  const auto before = Folder();
  Choose(1, 1);
  Type("3");
  Enter();
  Type(" ");
  const Outcome outcome = Run();
  // Unlike a refusal, which returns to the menu, this error ends the program: the queued space
  // closes the box, and the status is 1.
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(Showed(7, 35, "E R R O R !"));
  EXPECT_TRUE(Showed(8, 34, "( 1498 - 9)"));
  EXPECT_TRUE(Showed(10, 25, "Press any key to return to DOS."));
  ASSERT_EQ(console_.tones().size(), 1u);
  EXPECT_EQ(console_.tones()[0].hz, 100);
  EXPECT_EQ(console_.tones()[0].ticks, 10);
  // Not even a partly written ncredits.dat may remain here, whereas a credit marked removed does
  // leave one behind.
  EXPECT_EQ(Folder(), before);
  EXPECT_EQ(Row(1), std::string(80, ' '));  // cleared on the way out
  // Attribute 7 is light grey on black, the usual DOS text color.
  EXPECT_EQ(screen_.At(1, 1).attr, 7);
}

TEST_F(ConvertConversion, DamagedConfigurationLeavesTheOldFilesAsTheyWere) {
  UseFixture("v1");
  const std::string config = Read("config.dat");
  // Cutting the file in half makes the data run out during reading. The file itself is present, so
  // this ends in the error box and not in a refusal.
  Write("config.dat", config.substr(0, config.size() / 2));  // ends early
  const auto before = Folder();
  Choose(1, 1);
  Type("3");
  Enter();
  Type(" ");
  const Outcome outcome = Run();
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(Showed(8, 34, "( 1498 - 62)"));
  // The check covers the old names only, so a new work file left behind would not fail it.
  for (const auto& [name, data] : before) EXPECT_EQ(Read(name), data) << name;
  EXPECT_FALSE(Has("debits.idx"));
  EXPECT_FALSE(Has("$config.dat"));
  EXPECT_FALSE(Has("$account.bal"));
}

TEST_F(ConvertConversion, Version2WithDamagedIndexChangesNothing) {
  UseFixture("v2");
  // The index stops after three lines. This gives the same error numbers as the configuration that
  // ends early, not the message for an index that does not exist.
  Write("debits.idx", "6\r\n402\r\n1\r\n");
  const auto before = Folder();
  Choose(1, 2);
  Type("4");
  Enter();
  Type(" ");
  EXPECT_EQ(Run().status, 1);
  EXPECT_TRUE(Showed(8, 34, "( 1498 - 62)"));
  // The whole folder must match, so no debit record may be left rewritten when the index turns out
  // to be unreadable.
  EXPECT_EQ(Folder(), before);
}

}  // namespace
}  // namespace pk::convert::test
