// Start-up, the clock dialog, the main menu, the error handler with its restart and the exit
// dialogue, as the user meets them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "basic/error.h"
#include "budget/files/backup_sets.h"
#include "budget/shell/shell_screens.h"
#include "budget/ui/drive_a_messages.h"
#include "support/faulty_file_system.h"
#include "support/harness.h"

namespace pk::test {
namespace {

const std::vector<std::string> kSevenFiles = {"$account.bal", "$account.inf", "$config.dat",
                                              "credits.dat",  "credits.idx",  "debits.dat",
                                              "debits.idx"};
// Drive A: after a backup: the seven files at the top, and the history of kept sets.
const std::vector<std::string> kBackedUp = {"$account.bal", "$account.inf", "$config.dat",
                                            "credits.dat",  "credits.idx",  "debits.dat",
                                            "debits.idx",   "history"};

// Main menu: frame rows 8-17, columns 25-56; item i at row 8 + i, column 27.
constexpr int kMenuTop = 8, kItemCol = 27;
constexpr int kHighlightAttr = 15;   // ColorC(1) on ColorA(5), both displays
constexpr int kItemAttrColour = 49;  // ColorA(1) on ColorB(3): blue on cyan

// An item as the menu shows it: padded to the longest (24) and framed by two blanks.
std::string MenuText(const std::string& item) {
  return "  " + item + std::string(24 - item.size(), ' ') + "  ";
}

bool IsMainMenu(const Screen& s) {
  return s.Text(9, kItemCol, 54) == MenuText("Checks & Debits Entry") &&
         s.Text(16, kItemCol, 54) == MenuText("Exit Program");
}

// The loading screen's title line, which the bad-file box does not cover.
bool ShowsLoadingTitle(const Screen& s) {
  return s.Text(2, 2, 79).find(" Pursekeep v3.0 ") == 31;
}

// The highlighted main-menu item, or 0 when there is not exactly one.
int Highlighted(const Screen& s) {
  int found = 0;
  for (int i = 1; i <= 8; ++i) {
    if (s.At(kMenuTop + i, kItemCol).attr != kHighlightAttr) continue;
    if (found) return 0;
    found = i;
  }
  return found;
}

bool SameCells(const Screen& a, const Screen& b) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      if (!(a.At(r, c) == b.At(r, c))) return false;
  return true;
}

bool ScreenIsCleared(const Screen& s) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      if (!(s.At(r, c) == Cell{' ', 7})) return false;
  return true;
}

int LineCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// A program that has been started once in its folder, so every file exists.
struct Installed : ScenarioProgram {
  explicit Installed(ScenarioOptions options = {}) : ScenarioProgram(std::move(options)) {
    Run();
    NewRun();
  }
};

// ---- start-up -------------------------------------------------------------------------------

TEST(StartUp, FirstStartInEmptyFolderCreatesSevenFilesWithoutMemorizedNotice) {
  ScenarioProgram p;
  EXPECT_EQ(p.Run(), Outcome::kKeysRanOut);
  EXPECT_EQ(p.FileNames(), kSevenFiles);
  EXPECT_EQ(LineCount(p.ReadFile("$config.dat")), 152);
  EXPECT_EQ(LineCount(p.ReadFile("$account.inf")), 144);
  EXPECT_EQ(p.ReadFile("debits.idx"), "0\r\n");
  EXPECT_EQ(p.ReadFile("credits.idx"), "0\r\n");
  EXPECT_TRUE(p.console().pause_screens().empty()) << "a notice paused the start-up";
  ASSERT_EQ(p.key_waits(), 1u);
  EXPECT_TRUE(IsMainMenu(p.ScreenAtKey(1)));
  EXPECT_EQ(Highlighted(p.ScreenAtKey(1)), 1);
  EXPECT_EQ(p.state().Account(40).name, "Expendable");
  EXPECT_EQ(p.state().WorkingDate, "06/15");
  EXPECT_EQ(p.state().StartDate, "06/15");
  EXPECT_EQ(p.state().StartDrive, 67);
}

TEST(StartUp, MissingMemosFileShowsMemorizedNoticeOnceAndWritesIt) {
  Installed p;
  ASSERT_TRUE(p.RemoveFile("$account.inf"));
  p.Run();
  int notices = 0;
  for (const Screen& s : p.console().pause_screens()) notices += ScreenShows(s, "Memorized!");
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(p.console().clock_ms(), 1000);
  EXPECT_EQ(LineCount(p.ReadFile("$account.inf")), 144);
  EXPECT_TRUE(IsMainMenu(p.ScreenAtKey(p.key_waits())));
}

TEST(StartUp, PreviousVersionConfigurationEndsWithFatalMessageAndChangesNoFile) {
  ScenarioProgram p;
  const std::string config = "1\r\n\"Reserved\"\r\n3\r\n\"Food      \"\r\n\"EV\"\r\n100\r\n";
  p.WriteFile("$config.dat", config);
  p.Type("x");
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.exit_status(), 1);
  ASSERT_EQ(p.key_waits(), 1u);
  const Screen& fatal = p.ScreenAtKey(1);
  EXPECT_EQ(fatal.Text(10, 24, 55), "Data for previous version found!");
  EXPECT_EQ(fatal.Text(12, 24, 55), "Read PURSEKEP.DOC for additional");
  EXPECT_EQ(fatal.Text(13, 24, 54), "information about this message.");
  EXPECT_EQ(fatal.Text(15, 25, 54), "Press Any Key to return to DOS");
  EXPECT_EQ(fatal.At(9, 20).attr, 79);
  EXPECT_EQ(fatal.At(10, 24).attr, 15 + 16 * 4);
  EXPECT_TRUE(ScreenIsCleared(p.screen()));
  EXPECT_EQ(p.FileNames(), std::vector<std::string>{"$config.dat"});
  EXPECT_EQ(p.ReadFile("$config.dat"), config);
}

bool ShowsBadFileScreen(const Screen& s) {
  return s.Text(9, 21, 58) == "A bad or missing file was encountered." &&
         s.Text(10, 21, 60) == "Be sure all required files are available" &&
         s.Text(11, 21, 53) == "and of the proper file structure." &&
         s.Text(13, 26, 56) == "Press any key to return to DOS.";
}

// A folder of version 1.x or 2.x files without $config.dat is not a first start: the program
// ends on the fatal message, every file as it was, and names the converter on the terminal.
struct EarlierSet {
  const char* test_name;
  const char* fixture;            // a set of tests/fixtures/convert/
  bool upper_case;                // names as copied from a DOS disk
  std::vector<std::string> drop;  // files of the set left out
};

class EarlierVersionSet : public testing::TestWithParam<EarlierSet> {};

TEST_P(EarlierVersionSet, IsNotTakenForAFirstStart) {
  const EarlierSet& set = GetParam();
  ScenarioProgram p;
  std::map<std::string, std::string> before;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PK_FIXTURES) /
                                                               "convert" / set.fixture)) {
    std::string name = entry.path().filename().string();
    if (std::find(set.drop.begin(), set.drop.end(), name) != set.drop.end()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (set.upper_case)
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    p.WriteFile(name, bytes);
    before[name] = bytes;
  }
  p.Type("x");
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.exit_status(), 1);
  ASSERT_EQ(p.key_waits(), 1u);
  EXPECT_EQ(p.ScreenAtKey(1).Text(10, 24, 55), "Data for previous version found!");
  EXPECT_TRUE(ScreenIsCleared(p.screen()));
  std::map<std::string, std::string> after;
  for (const std::string& name : p.FileNames()) after[name] = p.ReadFile(name);
  EXPECT_EQ(after, before);
  EXPECT_NE(p.program().farewell.find("run pursekep-convert"), std::string::npos)
      << p.program().farewell;
  EXPECT_NE(p.program().farewell.find(p.dir().string()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, EarlierVersionSet,
    testing::Values(
        EarlierSet{"Version1", "v1", false, {}}, EarlierSet{"Version2", "v2", false, {}},
        EarlierSet{"Version2FromADosDisk", "v2", true, {}},
        EarlierSet{"ConfigurationOnly",
                   "v2",
                   false,
                   {"accounts.bal", "debits.dat", "debits.idx", "credits.dat", "credits.idx"}},
        EarlierSet{"BalancesOnly", "v1", false, {"config.dat", "debits.dat", "credits.dat"}}),
    [](const auto& info) { return std::string(info.param.test_name); });

// Version 3.0 names alone (a folder that lost only its configuration) are a first start that
// keeps what is there.
TEST(StartUp, RecordsWithoutAnyConfigurationAreAFirstStartThatKeepsThem) {
  ScenarioProgram p;
  const std::string debit = "00....06/01 " + std::string("RENT").append(21, ' ') +
                            std::string("JUNE").append(14, ' ') + "450      1";
  ASSERT_EQ(debit.size(), 65u);
  p.WriteFile("debits.dat", debit);
  p.Run();
  EXPECT_TRUE(IsMainMenu(p.ScreenAtKey(1))) << ScreenText(p.ScreenAtKey(1));
  EXPECT_EQ(p.FileNames(), kSevenFiles);
  EXPECT_EQ(p.ReadFile("debits.dat"), debit);
  EXPECT_TRUE(p.program().farewell.empty());
}

struct DamagedFile {
  const char* test_name;
  const char* name;
  const char* bytes;  // nullptr: the file is missing
};

class DamagedDataFile : public testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedDataFile, EndsWithBadOrMissingFileScreen) {
  Installed p;
  const DamagedFile& damage = GetParam();
  if (damage.bytes)
    p.WriteFile(damage.name, damage.bytes);
  else
    p.RemoveFile(damage.name);
  const std::vector<std::string> files_before = p.FileNames();
  p.Type("x");
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.exit_status(), 1);
  ASSERT_EQ(p.key_waits(), 1u);
  const Screen& bad = p.ScreenAtKey(1);
  EXPECT_TRUE(ShowsBadFileScreen(bad)) << ScreenText(bad);
  EXPECT_TRUE(ShowsLoadingTitle(bad));  // drawn over the loading screen
  EXPECT_EQ(bad.At(8, 17).attr, 78);
  ASSERT_EQ(p.console().tones().size(), 1u);
  EXPECT_EQ(p.console().tones()[0].hz, 100);
  EXPECT_EQ(p.console().tones()[0].ticks, 5);
  EXPECT_TRUE(ScreenIsCleared(p.screen()));
  EXPECT_EQ(p.FileNames(), files_before);
  if (damage.bytes) {
    EXPECT_EQ(p.ReadFile(damage.name), damage.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDataFile,
    testing::Values(DamagedFile{"BalancesShort", "$account.bal", "0\r\n0\r\n0\r\n"},
                    DamagedFile{"BalancesText", "$account.bal", "0\r\n\"zero\"\r\n"},
                    DamagedFile{"DebitIndexShort", "debits.idx", "2\r\n615\r\n1\r\n1\r\n"},
                    DamagedFile{"DebitIndexMissing", "debits.idx", nullptr},
                    DamagedFile{"CreditIndexMissing", "credits.idx", nullptr}),
    [](const auto& info) { return std::string(info.param.test_name); });

TEST(StartUp, DamagedConfigurationShowsErrorBoxThenBadOrMissingFileScreen) {
  Installed p;
  const std::string whole = p.ReadFile("$config.dat");
  std::string cut = whole.substr(0, 200);  // ends early, in the account table
  cut.erase(cut.rfind('\n') + 1);
  p.WriteFile("$config.dat", cut);
  p.Type("xy");
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.exit_status(), 1);
  ASSERT_EQ(p.key_waits(), 2u);
  const Screen& error = p.ScreenAtKey(1);
  EXPECT_EQ(error.Text(7, 35, 45), "E R R O R !");
  EXPECT_EQ(error.Text(8, 34, 46), "( 1498 - 62 )");
  EXPECT_EQ(error.At(6, 23).attr, 78);  // in the colours of the scheme, not black on black
  EXPECT_EQ(error.At(8, 34).attr, 7 + 16 * 1);
  const Screen& bad = p.ScreenAtKey(2);
  EXPECT_TRUE(ShowsBadFileScreen(bad)) << ScreenText(bad);
  EXPECT_TRUE(ShowsLoadingTitle(bad));
  ASSERT_EQ(p.console().tones().size(), 2u);
  EXPECT_EQ(p.console().tones()[0].ticks, 10);
  EXPECT_EQ(p.console().tones()[1].ticks, 5);
  EXPECT_EQ(p.ReadFile("$config.dat"), cut);
  EXPECT_EQ(p.FileNames(), kSevenFiles);
}

// The balances file cannot be created (a folder holds its name): the error would come back at
// every restart, so the program ends after one error box instead of looping.
TEST(StartUp, BalancesThatCannotBeWrittenEndAfterOneErrorBox) {
  Installed p;
  p.RemoveFile("$account.bal");
  std::filesystem::create_directory(p.dir() / "$account.bal");
  p.Type("xy");
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.exit_status(), 1);
  ASSERT_EQ(p.key_waits(), 2u);
  EXPECT_EQ(p.ScreenAtKey(1).Text(7, 35, 45), "E R R O R !");
  EXPECT_TRUE(ShowsBadFileScreen(p.ScreenAtKey(2))) << ScreenText(p.ScreenAtKey(2));
}

TEST(StartUp, DamagedMemosFileShowsErrorBoxAndTheProgramGoesOn) {
  Installed p;
  p.WriteFile("$account.inf", "\"RENT\"\r\n\"\"\r\n\"lots\"\r\n");
  p.Type("x");
  EXPECT_EQ(p.Run(), Outcome::kKeysRanOut);
  ASSERT_EQ(p.key_waits(), 2u);
  EXPECT_EQ(p.ScreenAtKey(1).Text(7, 35, 45), "E R R O R !");
  EXPECT_EQ(p.ScreenAtKey(1).At(7, 35).attr, 14 + 16 * 4);
  EXPECT_TRUE(IsMainMenu(p.ScreenAtKey(2)));
  EXPECT_EQ(p.ReadFile("$account.inf"), "\"RENT\"\r\n\"\"\r\n\"lots\"\r\n");
}

// ---- clock dialog ---------------------------------------------------------------------------

bool ShowsClockDialog(const Screen& s) {
  return s.Text(9, 18, 60) == "PURSEKEEP requires that the system clock be" &&
         s.Text(12, 18, 41) == "and day (Example: 10/25)";
}

TEST(ClockDialog, ShownWhenTheYearIsBefore1992AndTakesTheWorkingDate) {
  ScenarioProgram p({.date = "01-01-1980"});
  p.Type("10/25");
  p.Press(Plain(key::kEnter));
  EXPECT_EQ(p.Run(), Outcome::kKeysRanOut);
  const Screen& dialog = p.ScreenAtKey(1);
  EXPECT_TRUE(ShowsClockDialog(dialog)) << ScreenText(dialog);
  EXPECT_EQ(dialog.At(8, 15).attr, 47);           // BoxAttr(7)
  EXPECT_EQ(dialog.At(9, 18).attr, 15 + 16 * 2);  // ColorC(1) on ColorA(4)
  EXPECT_EQ(dialog.At(12, 43).attr, 112);         // the field being edited
  EXPECT_EQ(dialog.At(1, 1), (Cell{' ', 7}));     // the screen was cleared
  EXPECT_EQ(p.state().WorkingDate, "10/25");
  EXPECT_EQ(p.state().StartDate, "10/25");
  EXPECT_TRUE(IsMainMenu(p.ScreenAtKey(p.key_waits())));
}

TEST(ClockDialog, NotShownFrom1992On) {
  ScenarioProgram p({.date = "02-29-1992"});
  p.Run();
  ASSERT_EQ(p.key_waits(), 1u);
  EXPECT_TRUE(IsMainMenu(p.ScreenAtKey(1)));
  EXPECT_EQ(p.state().WorkingDate, "02/29");
}

class ClockDialogRefuses : public testing::TestWithParam<const char*> {};

TEST_P(ClockDialogRefuses, WithInvalidEntryNoticeAndABlankFieldAgain) {
  ScenarioProgram p({.date = "06-15-1991"});
  p.Type(GetParam());
  p.Press(Plain(key::kEnter));
  p.Type("x");  // dismisses the notice
  p.Type("10/25");
  p.Press(Plain(key::kEnter));
  p.Run();
  // The notice is up at the key wait after Enter.
  const size_t typed = std::string(GetParam()).size();
  const Screen& notice = p.ScreenAtKey(typed + 2);
  EXPECT_EQ(notice.Text(10, 32, 50), "Invalid Data Entry!") << ScreenText(notice);
  EXPECT_EQ(notice.Text(12, 29, 53), "Press Any Key to Continue");
  // Then the field is blank again, drawn in ColorA(5) on ColorB(1) before its edit.
  const Screen& again = p.ScreenAtKey(typed + 3);
  EXPECT_TRUE(ShowsClockDialog(again));
  EXPECT_EQ(again.Text(12, 43, 47), "     ");
  EXPECT_EQ(p.state().WorkingDate, "10/25");
  EXPECT_EQ(p.state().StartDate, "10/25");
}

INSTANTIATE_TEST_SUITE_P(Entries, ClockDialogRefuses,
                         testing::Values("13/25", "", "10/2%", "00/10", "12/32", "1225"));

TEST(ClockDialog, EscEndsTheProgram) {
  ScenarioProgram p({.date = "06-15-1991"});
  p.Press(Plain(key::kEsc));
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.exit_status(), 0);
  EXPECT_TRUE(ScreenIsCleared(p.screen()));
}

// ---- main menu ------------------------------------------------------------------------------

struct MenuMove {
  const char* name;
  std::vector<Key> keys;
  int highlighted;
};

class MainMenuMoves : public testing::TestWithParam<MenuMove> {};

TEST_P(MainMenuMoves, HighlightFollowsTheKeys) {
  ScenarioProgram p;
  for (Key k : GetParam().keys) p.Press(k);
  EXPECT_EQ(p.Run(), Outcome::kKeysRanOut);
  ASSERT_EQ(p.key_waits(), GetParam().keys.size() + 1);
  const Screen& s = p.ScreenAtKey(p.key_waits());
  ASSERT_TRUE(IsMainMenu(s)) << ScreenText(s);
  EXPECT_EQ(Highlighted(s), GetParam().highlighted);
  for (int i = 1; i <= 8; ++i) {
    if (i == GetParam().highlighted) continue;
    EXPECT_EQ(s.At(kMenuTop + i, kItemCol).attr, kItemAttrColour) << "item " << i;
  }
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_col(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuMoves,
    testing::Values(
        MenuMove{"Down", {Extended(key::kDown)}, 2},
        MenuMove{"UpWrapsToLast", {Extended(key::kUp)}, 8},
        MenuMove{"DownWrapsToFirst", std::vector<Key>(8, Extended(key::kDown)), 1},
        MenuMove{"DownDownUp", {Extended(key::kDown), Extended(key::kDown), Extended(key::kUp)}, 2},
        MenuMove{"LettersPAndHDoNotMove", {Plain('P'), Plain('H'), Plain('P')}, 1},
        MenuMove{"OtherKeysIgnored",
                 {Plain('x'), Plain(' '), Extended(key::kF1), Extended(key::kLeft)},
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Caps Lock cannot be switched off from a terminal: a typed upper-case letter is its menu's
// hot key, in every menu that has hot keys.
TEST(Menus, UpperCaseLetterChoosesItsHotKeyItem) {
  const struct {
    const char* menu;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"main menu", "A", "Transfer Monies"},
      {"balances menu", "AT", "Transfer Amount"},
      {"main menu", "U", "Utilities"},
      {"main menu, Exit Program", "E", "Do you want to backup working"},
      {"reports menu", "RM", "NOTHING TO REPORT!"},
      {"list menu", "LS", "Search For: "},
      {"utilities menu", "UN", "Enter new date:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    ScenarioProgram p;
    p.Type(c.typed);
    ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);
    EXPECT_TRUE(p.Shows(c.shown)) << ScreenText(p.screen());
  }
}

TEST(MainMenu, IgnoredKeysLeaveTheScreenAsItWas) {
  ScenarioProgram p;
  p.Type("PHxzQ");
  p.Run();
  EXPECT_TRUE(SameCells(p.ScreenAtKey(1), p.ScreenAtKey(p.key_waits())));
}

bool ShowsExitQuestion(const Screen& s) {
  return s.Text(10, 27, 55) == "Do you want to backup working" &&
         s.Text(11, 27, 47) == "files before exiting?" &&
         s.Text(13, 32, 50) == "Press (y)es or (N)o";
}

struct ExitWay {
  const char* name;
  std::vector<Key> keys;
};

class MainMenuExit : public testing::TestWithParam<ExitWay> {};

TEST_P(MainMenuExit, OpensTheExitDialogue) {
  ScenarioProgram p;
  for (Key k : GetParam().keys) p.Press(k);
  p.Run();
  const Screen& s = p.ScreenAtKey(p.key_waits());
  EXPECT_TRUE(ShowsExitQuestion(s)) << ScreenText(s);
  EXPECT_EQ(s.Text(23, 2, 79).find(" <ESC> =  Return to Main Menu "), 24u);
  EXPECT_EQ(s.At(9, 22).attr, 79);   // BoxAttr(9)
  EXPECT_EQ(s.At(10, 27).attr, 79);  // ColorC(1) on ColorA(2)
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuExit,
    testing::Values(ExitWay{"Esc", {Plain(key::kEsc)}}, ExitWay{"HotKeyE", {Plain('e')}},
                    ExitWay{"EnterOnExitProgram", {Extended(key::kUp), Plain(key::kEnter)}},
                    ExitWay{"EscAfterMoving", {Extended(key::kDown), Plain(key::kEsc)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Target {
  char hot_key;
  int item;
  int row;            // where the target's own text shows
  const char* shows;  // a text of the target's screen
  int after;          // the item the menu highlights when the target returns
};

class MainMenuDispatch : public testing::TestWithParam<Target> {};

// The hot key opens the target at once. A target that is not built yet returns at once; the
// menu then highlights the item it highlights after that target.
TEST_P(MainMenuDispatch, HotKeyOpensItsTarget) {
  const Target& t = GetParam();
  ScenarioProgram p;
  p.Press(Plain(t.hot_key));
  p.Run();
  ASSERT_EQ(p.key_waits(), 2u);
  const Screen& s = p.ScreenAtKey(2);
  if (s.Text(t.row).find(t.shows) != std::string::npos) return;
  ASSERT_TRUE(IsMainMenu(s)) << "neither the target nor the menu:\n" << ScreenText(s);
  EXPECT_EQ(Highlighted(s), t.after);
  EXPECT_EQ(s.Text(2, 2, 79).find(" Pursekeep v3.0 "), 31u);
  std::cout << "note: '" << t.hot_key << "' target not built yet\n";
}

INSTANTIATE_TEST_SUITE_P(Items, MainMenuDispatch,
                         testing::Values(Target{'c', 1, 2, " Enter Checks and Debits ", 2},
                                         Target{'d', 2, 2, " Enter Deposits and Credits ", 1},
                                         Target{'l', 3, 2, " List Budget Transactions ", 1},
                                         Target{'i', 4, 2, " List Incomes ", 1},
                                         Target{'a', 5, 10, "Transfer Monies", 1},
                                         Target{'u', 6, 2,
                                                " Pursekeep Utilities and Configuration ", 1},
                                         Target{'r', 7, 2, " Pursekeep Reports ", 1}),
                         [](const auto& info) { return std::string(1, info.param.hot_key); });

// With month 6 begun, so that debits dated in June are taken.
struct JuneBegun : Installed {
  JuneBegun() {
    std::string balances;
    for (int i = 0; i < 40; ++i) balances += "0\r\n";
    WriteFile("$account.bal", balances + "6\r\n");
  }
  void TypeDebit(const std::string& date, const std::string& payee, const std::string& amount) {
    Press(Plain(key::kEnter));  // ID No. left blank
    Type(date);
    Press(Plain(key::kEnter));
    Type(payee);
    Press({Plain(key::kEnter), Plain(key::kEnter)});  // item left blank
    Type(amount);
    Press(Plain(key::kEnter));
    Type("1");
    Press(Extended(key::kF10));
  }
};

TEST(MainMenu, LeavingTheDebitFormWithoutSavingHighlightsDepositsAndCredits) {
  JuneBegun p;
  p.Type("c");
  p.Press(Plain(key::kEsc));
  p.Run();
  const Screen& back = p.ScreenAtKey(p.key_waits());
  ASSERT_TRUE(IsMainMenu(back)) << ScreenText(back);
  EXPECT_EQ(Highlighted(back), 2);
  EXPECT_EQ(p.ReadFile("debits.idx"), "0\r\n");
}

TEST(MainMenu, SavedDebitsAreSortedAndSavedAndTheMenuRebuilt) {
  JuneBegun p;
  p.Type("c");
  p.TypeDebit("06/20", "RENT", "450");
  p.TypeDebit("06/10", "FOOD", "50");
  p.Press(Plain(key::kEsc));
  p.Run();
  EXPECT_EQ(p.state().DebitIndex.count, 2);
  // Entries in date order: 06/10 (record 2) before 06/20 (record 1), account 1 each.
  EXPECT_EQ(p.ReadFile("debits.idx"), "2\r\n610\r\n1\r\n2\r\n620\r\n1\r\n1\r\n");
  const Screen& back = p.ScreenAtKey(p.key_waits());
  ASSERT_TRUE(IsMainMenu(back)) << ScreenText(back);
  EXPECT_EQ(Highlighted(back), 1);
  EXPECT_TRUE(SameCells(back, p.ScreenAtKey(1)));
}

// ---- error handler and restart --------------------------------------------------------------

TEST(ErrorHandler, RestartRequestRestartsWithoutErrorBox) {
  Installed p;
  p.Press({Extended(key::kDown), Extended(key::kDown)});
  p.RaiseError(err::kRestartRequest);
  p.Run();
  ASSERT_EQ(p.key_waits(), 4u);  // Down, Down, the failing read, then the fresh menu
  EXPECT_EQ(Highlighted(p.ScreenAtKey(3)), 3);
  const Screen& after = p.ScreenAtKey(4);
  EXPECT_TRUE(IsMainMenu(after));
  EXPECT_EQ(Highlighted(after), 1);
  EXPECT_TRUE(SameCells(after, p.ScreenAtKey(1)));
  EXPECT_TRUE(p.console().tones().empty());
}

TEST(ErrorHandler, RestartReloadsBalancesAndTakesTheDateAgain) {
  Installed p;
  p.RaiseError(err::kRestartRequest);
  p.Run();
  ASSERT_EQ(p.key_waits(), 2u);
  // What the restart reloads: balances from the file, dates from the system clock.
  EXPECT_EQ(p.state().WorkingDate, "06/15");
  EXPECT_EQ(p.state().CurrentMonth, 0);
  EXPECT_EQ(p.state().Account(40).name, "Expendable");
}

TEST(ErrorHandler, OtherErrorShowsErrorBoxThenRestarts) {
  Installed p;
  p.Press(Extended(key::kDown));
  p.RaiseError(err::kDiskFull);
  p.Type("x");
  p.Run();
  ASSERT_EQ(p.key_waits(), 4u);
  const Screen& box = p.ScreenAtKey(3);
  EXPECT_EQ(box.Text(7, 35, 45), "E R R O R !");
  EXPECT_EQ(box.Text(8, 34, 46), "( 1498 - 61 )");
  EXPECT_EQ(box.Text(10, 28, 53), "Press any key to continue.");
  EXPECT_EQ(box.At(6, 23).attr, 78);                // BoxAttr(8)
  EXPECT_EQ(box.At(7, 24).attr, 23);                // BoxAttr(1)
  EXPECT_EQ(box.At(7, 35).attr, 14 + 16 * 4);       // ColorC(2) on ColorA(2)
  EXPECT_EQ(box.At(8, 34).attr, 7 + 16 * 1);        // ColorB(1) on ColorA(1)
  EXPECT_EQ(box.Text(16, 29, 40), "Exit Program");  // drawn over the menu as it stood
  ASSERT_EQ(p.console().tones().size(), 1u);
  EXPECT_EQ(p.console().tones()[0].hz, 100);
  EXPECT_EQ(p.console().tones()[0].ticks, 10);
  const Screen& after = p.ScreenAtKey(4);
  EXPECT_TRUE(SameCells(after, p.ScreenAtKey(1)));
}

TEST(ErrorHandler, ManyRestartsInOneRun) {
  Installed p;
  for (int i = 0; i < 300; ++i) p.RaiseError(err::kRestartRequest);
  p.Run();
  EXPECT_EQ(p.key_waits(), 301u);
  EXPECT_TRUE(IsMainMenu(p.ScreenAtKey(301)));
}

// ---- exit dialogue --------------------------------------------------------------------------

TEST(ExitDialogue, EscReturnsToTheMenuAsItWas) {
  Installed p;
  p.Press({Plain(key::kEsc), Plain(key::kEsc)});
  p.Run();
  ASSERT_EQ(p.key_waits(), 3u);
  const Screen& back = p.ScreenAtKey(3);
  EXPECT_TRUE(SameCells(back, p.ScreenAtKey(1))) << ScreenText(back);
  EXPECT_EQ(Highlighted(back), 1);
  EXPECT_TRUE(p.DriveAFileNames().empty());
}

class ExitWithoutBackup : public testing::TestWithParam<int> {};

TEST_P(ExitWithoutBackup, EndsTheProgram) {
  Installed p;
  p.Type("e");
  p.Press(Plain(GetParam()));
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.exit_status(), 0);
  EXPECT_TRUE(ScreenIsCleared(p.screen()));
  EXPECT_TRUE(p.DriveAFileNames().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, ExitWithoutBackup, testing::Values('N', 'n', 'x', key::kEnter));

TEST(ExitDialogue, YesBacksUpTheSevenFilesToDriveA) {
  Installed p;
  p.Type("eY");
  p.Press(Plain(key::kEnter));
  p.Type("x");
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.exit_status(), 0);
  ASSERT_EQ(p.key_waits(), 4u);
  const Screen& place = p.ScreenAtKey(3);
  EXPECT_EQ(place.Text(10, 25, 56), "Place disk to receive the backup");
  EXPECT_EQ(place.Text(11, 25, 41), "files in Drive A:");
  EXPECT_EQ(place.Text(13, 28, 53), "(Press any key when ready)");
  EXPECT_EQ(place.At(10, 23).attr, 78);           // inside blanked in BoxAttr(8)
  EXPECT_EQ(place.At(10, 25).attr, 14 + 16 * 4);  // ColorC(2) on ColorA(2)
  const Screen& done = p.ScreenAtKey(4);
  EXPECT_EQ(done.Text(10, 28, 52), "$ $ $ $ $ $ $ $ $ $ $ $ $");
  EXPECT_EQ(done.Text(12, 32, 48), "Backup Completed!");
  EXPECT_EQ(done.Text(13, 29, 51), "(Press any key to Exit)");
  EXPECT_EQ(done.Text(11, 23, 58), std::string(36, ' '));
  EXPECT_EQ(p.DriveAFileNames(), kBackedUp);
  for (const std::string& name : kSevenFiles) {
    EXPECT_EQ(p.DriveAFile(name), p.ReadFile(name)) << name;
    EXPECT_EQ(std::filesystem::last_write_time(p.drive_a() / name),
              std::filesystem::last_write_time(p.dir() / name))
        << name;
  }
  EXPECT_TRUE(ScreenIsCleared(p.screen()));
}

TEST(ExitDialogue, EscAfterTheBackupReturnsToTheMenu) {
  Installed p;
  p.Type("ey ");
  p.Press(Plain(key::kEsc));
  EXPECT_EQ(p.Run(), Outcome::kKeysRanOut);
  EXPECT_EQ(p.DriveAFileNames(), kBackedUp);
  const Screen& back = p.ScreenAtKey(p.key_waits());
  EXPECT_TRUE(SameCells(back, p.ScreenAtKey(1)));
}

TEST(ExitDialogue, EscAtPlaceDiskReturnsWithoutBackup) {
  Installed p;
  p.Type("ey");
  p.Press(Plain(key::kEsc));
  EXPECT_EQ(p.Run(), Outcome::kKeysRanOut);
  EXPECT_TRUE(p.DriveAFileNames().empty());
  EXPECT_TRUE(SameCells(p.ScreenAtKey(p.key_waits()), p.ScreenAtKey(1)));
}

TEST(ExitDialogue, DriveNotReadyShowsMessageAndReturnsToTheMenu) {
  Installed p({.drive_a_ready = false});
  p.Type("ey x");
  EXPECT_EQ(p.Run(), Outcome::kKeysRanOut);
  ASSERT_EQ(p.key_waits(), 5u);
  const Screen& message = p.ScreenAtKey(4);
  EXPECT_EQ(message.Text(10, 24, 55), "     Drive A: is not ready.     ");
  EXPECT_EQ(message.Text(12, 24, 56), "Read Documentation for additional");
  EXPECT_EQ(message.Text(15, 27, 53), "(Press Any Key to Continue)");
  // The rows the box leaves free say which folder it means and what is wrong with it.
  const std::string folder = ShortenedPath(p.drive_a().string(), 37);
  EXPECT_NE(message.Text(11, 21, 59).find(folder), std::string::npos) << RowText(message, 11);
  EXPECT_EQ(message.Text(14, 21, 59), "      This folder does not exist.      ");
  EXPECT_EQ(message.At(14, 27).attr, 79);
  EXPECT_TRUE(SameCells(p.ScreenAtKey(5), p.ScreenAtKey(1)));
  EXPECT_FALSE(std::filesystem::exists(p.drive_a()));  // a folder the user named is not made
}

// The default drive A: folder is the program's own: a first backup makes it.
TEST(ExitDialogue, MissingDefaultDriveAFolderIsMadeAndTheBackupLandsThere) {
  Installed p({.drive_a_ready = false, .drive_a_is_default = true});
  ASSERT_FALSE(std::filesystem::exists(p.drive_a()));
  p.Type("ey x");
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_TRUE(ScreenShows(p.ScreenAtKey(4), "Backup Completed!"));
  EXPECT_EQ(p.DriveAFileNames(), kBackedUp);
}

// A copy that fails (here a folder stands where a file must go on drive A:) is not passed off
// as a completed backup: the user is told and is back in the menu, free to try again or to
// leave without one.
TEST(ExitDialogue, FailedCopyIsReportedInsteadOfBackupCompleted) {
  Installed p;
  std::filesystem::create_directory(p.drive_a() / "debits.idx");
  p.Type("ey x");
  EXPECT_EQ(p.Run(), Outcome::kKeysRanOut);
  ASSERT_EQ(p.key_waits(), 5u);
  const Screen& message = p.ScreenAtKey(4);
  EXPECT_FALSE(ScreenShows(message, "Backup Completed!"));
  EXPECT_EQ(message.Text(10, 24, 55), "   Backup to drive A: failed!   ");
  EXPECT_TRUE(SameCells(p.ScreenAtKey(5), p.ScreenAtKey(1))) << ScreenText(p.ScreenAtKey(5));
  // A backup is all or nothing: the copies that could be made were taken back (the set kept
  // in the history too), so drive A: never holds new files beside old ones.
  EXPECT_EQ(p.DriveAFileNames(), (std::vector<std::string>{"debits.idx", "history"}));
  EXPECT_TRUE(std::filesystem::is_empty(p.drive_a() / "history"));
}

// The backup is written through the program's own file layer, as every other file is, so a
// disk that fails under it is noticed there too.
TEST(ExitDialogue, BackupIsWrittenThroughTheProgramsFileLayer) {
  Installed p;
  PosixFileSystem posix;
  FaultyFileSystem faulty(posix);
  faulty.FailAt(1, ENOSPC, /*lasting=*/true, FaultyFileSystem::Op::kWrite);
  Files files(faulty, p.dir());
  Program program(p.screen(), p.console(), files, p.devices());
  p.Type("y x");
  ASSERT_EQ(p.Call([&] { ExitDialogue(program); }), Outcome::kReturned);
  ASSERT_EQ(p.key_waits(), 3u);
  EXPECT_EQ(p.ScreenAtKey(3).Text(10, 24, 55), "   Backup to drive A: failed!   ");
  // Nothing is copied, not even the empty record files that need no write: a backup is all or
  // nothing, and nothing half-written stays (the history folder is there, empty).
  EXPECT_EQ(p.DriveAFileNames(), std::vector<std::string>{"history"});
  EXPECT_TRUE(std::filesystem::is_empty(p.drive_a() / "history"));
}

// Leaving without a backup leaves one line for the terminal when the working files are not
// the set on drive A: that no backup was made, and when and where the last one is.
struct NoBackupCase {
  const char* test_name;
  ScenarioOptions options;
  const char* farewell;  // with DRIVE for the drive-A folder; empty: none
};

class LeavingWithoutBackup : public testing::TestWithParam<NoBackupCase> {};

TEST_P(LeavingWithoutBackup, SaysWhereTheLastBackupIs) {
  const NoBackupCase& c = GetParam();
  Installed p(c.options);
  p.Type("e");
  p.Press(Plain('n'));
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  std::string expected = c.farewell;
  if (const size_t at = expected.find("DRIVE"); at != std::string::npos)
    expected.replace(at, 5, p.drive_a().string());
  EXPECT_EQ(p.program().farewell, expected);
  EXPECT_TRUE(ScreenIsCleared(p.screen()));
  // Only looked at: a missing drive-A folder is not made, not even the program's own.
  EXPECT_EQ(std::filesystem::exists(p.drive_a()), c.options.drive_a_ready);
}

INSTANTIATE_TEST_SUITE_P(
    ExitDialogue, LeavingWithoutBackup,
    testing::Values(
        NoBackupCase{"NoBackupYet", {}, "pursekep: no backup made, and there is none yet in DRIVE"},
        NoBackupCase{"DefaultFolderNotMadeYet",
                     {.drive_a_ready = false, .drive_a_is_default = true},
                     "pursekep: no backup made, and there is none yet in DRIVE"},
        NoBackupCase{"NamedFolderNotThere",
                     {.drive_a_ready = false},
                     "pursekep: no backup made; drive A: (DRIVE) is not there, so the last "
                     "backup could not be looked at"},
        NoBackupCase{"RunFromDriveA", {.run_from_drive_a = true}, ""}),
    [](const auto& info) { return std::string(info.param.test_name); });

TEST(ExitDialogue, LeavingWithoutBackupAfterAChangeNamesTheLastBackup) {
  Installed p;
  p.Type("ey x");  // a backup, and the program ends
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.program().farewell, "");
  // Started again and left without a backup, nothing changed: nothing to say.
  p.NewRun();
  p.Type("en");
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.program().farewell, "");
  // Started again, the month begun, and left by Esc then e: the files are not the backup.
  p.NewRun();
  p.Type("abys");
  p.Press(Plain(key::kEsc));
  p.Type("e");
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.state().CurrentMonth, 6);
  const std::vector<KeptSet> kept = KeptSets(p.files().At(p.drive_a()));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(p.program().farewell,
            "pursekep: no backup made of the changed files; the last "
            "backup, of " +
                kept[0].stamp + ", is in " + p.drive_a().string());
  EXPECT_EQ(p.DriveAFileNames(), kBackedUp);  // drive A: as the backup left it
}

// A set that no folder of history/ holds (the DOS program's, or copied there by hand) is
// dated by its newest file.
TEST(ExitDialogue, LeavingWithoutBackupDatesASetWithoutHistoryByItsNewestFile) {
  Installed p;
  std::tm may{};
  may.tm_year = 2026 - 1900;
  may.tm_mon = 4;
  may.tm_mday = 2;
  may.tm_hour = 9;
  may.tm_min = 41;
  may.tm_isdst = -1;
  const std::time_t when = std::mktime(&may);
  for (const std::string& name : {std::string("$config.dat"), std::string("debits.dat")}) {
    std::filesystem::copy_file(p.dir() / name, p.drive_a() / name);
    const timespec times[2] = {{when - 3600, 0}, {when - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (p.drive_a() / name).c_str(), times, 0), 0);
  }
  const timespec newest[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (p.drive_a() / "debits.dat").c_str(), newest, 0), 0);
  p.Type("en");
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.program().farewell,
            "pursekep: no backup made of the changed files; the last "
            "backup, of 2026-05-02 09.41, is in " +
                p.drive_a().string());
}

TEST(ExitDialogue, RunFromDriveAEndsAtOnce) {
  Installed p({.run_from_drive_a = true});
  p.Type("e");
  ASSERT_EQ(p.Run(), Outcome::kProgramEnded);
  EXPECT_EQ(p.key_waits(), 1u);
  EXPECT_EQ(p.state().StartDrive, 65);
  EXPECT_TRUE(ScreenIsCleared(p.screen()));
}

// ---- main menu drawing ----------------------------------------------------------------------

TEST(MainMenu, ColourScreenMatchesGolden) {
  ScenarioProgram p;
  p.Run();
  EXPECT_EQ(p.Attr(8, 25), 63);
  ExpectGolden("shell/main_menu_colour.txt", p.RenderText() + "\n" + p.RenderAttrs());
}

TEST(MainMenu, MonochromeScreenMatchesGolden) {
  ScenarioProgram p({.colour = false});
  p.Run();
  EXPECT_EQ(p.state().DisplayMode, 0);
  EXPECT_EQ(p.Attr(8, 25), 112);
  // The shadow: two columns left of the box and the row under it.
  EXPECT_EQ(p.Bytes(9, 23, 24), "  ");
  EXPECT_EQ(p.Attr(9, 23), 0);
  EXPECT_EQ(p.Attr(18, 24), 0);
  EXPECT_EQ(p.Attr(18, 54), 0);
  EXPECT_EQ(p.Attr(18, 55), 7);
  EXPECT_EQ(p.Attr(8, 23), 7);
  ExpectGolden("shell/main_menu_monochrome.txt", p.RenderText() + "\n" + p.RenderAttrs());
}

}  // namespace
}  // namespace pk::test
