// Damaged or hostile data files: each raises the runtime's error for what is wrong with it,
// changes no file and leaves the tables it would have filled as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <iostream>

#include "basic/error.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/data_file_reading.h"
#include "budget/files/memos_file.h"
#include "budget/files/month_index.h"
#include "budget/shell/shell.h"
#include "budget/ui/start_up_files.h"
#include "platform/scripted_console.h"
#include "support/test_program.h"

namespace pk {
namespace {

// Everything the loaders of configuration, balances and indexes can change, as one text.
std::string Tables(State s) {
  s.DisplayMode = 0;  // checked on its own
  std::string text = ConfigFileBytes(s);
  for (float b : BalancesOf(s)) text += std::to_string(b) + ",";
  text += std::to_string(s.ExpendableBalance) + "," + std::to_string(s.CurrentMonth) + ";";
  for (const auto& e : s.DebitIndex.entries) text += std::to_string(e.record) + ",";
  for (const auto& e : s.CreditIndex.entries) text += std::to_string(e.record) + ",";
  return text + std::to_string(s.DebitIndex.count) + "," + std::to_string(s.CreditIndex.count);
}

std::vector<std::string> Repeat(std::string line, int n) {
  return std::vector<std::string>(n, line);
}

// Takes the lines by value, so one sound list can serve many cases. at() throws for an index
// outside the list, so a mistyped line number cannot go unnoticed.
std::vector<std::string> With(std::vector<std::string> lines, size_t index, std::string line) {
  lines.at(index) = std::move(line);
  return lines;
}

// Loading in an empty folder creates the files of a first start, so this is the program's own
// default configuration.
std::vector<std::string> ValidConfig() {
  TestProgram t;
  LoadConfig(t.program);
  return Lines(t.Read("$config.dat"));
}

struct Hostile {
  const char* what;
  const char* file;
  std::string bytes;  // the file's bytes; empty with `remove` set means the file is missing
  std::function<void(Program&)> load;
  int error;       // 0: the file is sound enough and loads
  bool data_file;  // a data file: its errors are DataFileErrors
  bool remove = false;
  bool fifo = false;  // a FIFO in place of the file
};

// For line ends other than the CR LF that CrLfFile writes.
std::string Joined(const std::vector<std::string>& lines, std::string_view end) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + std::string(end);
  return bytes;
}

// An index file of `count` entries, each on record 1.
std::vector<std::string> Index(int count, int groups) {
  // count and groups are separate so that they can disagree: Index(1, 2) announces one entry and
  // holds two. Each group is a date, a key and a record number, and the repeated record 1 is
  // accepted.
  std::vector<std::string> lines = {std::to_string(count)};
  for (int i = 0; i < groups; ++i) lines.insert(lines.end(), {"615", "1", "1"});
  return lines;
}

// One record is 65 bytes. With a single one in each record file, record 1 is the only number an
// index may name, and 2 is already out of range. Four bytes more do not make a second record, so
// that file still loads.
const std::string kOneRecord = std::string(65, ' ');

// What the whole program shows at its first key wait on the folder: the main menu, the error
// box or the bad-or-missing-file screen.
enum class Shown { kMenu, kErrorBox, kBadFile, kOther };

// Only the first screen counts, since later ones depend on the keys pressed. With no screen at all
// the program never waited for a key, which gives kOther and matches no expectation.
Shown FirstScreen(const std::vector<Screen>& screens) {
  if (screens.empty()) return Shown::kOther;
  const Screen& s = screens.front();
  auto shows = [&](std::string_view text) {
    // Screen rows are numbered from 1, so the loop includes kRows.
    for (int row = 1; row <= Screen::kRows; ++row)
      if (s.Text(row).find(text) != std::string::npos) return true;
    return false;
  };
  if (shows("A bad or missing file was encountered.")) return Shown::kBadFile;
  if (shows("E R R O R !")) return Shown::kErrorBox;
  if (shows("Checks & Debits Entry")) return Shown::kMenu;
  return Shown::kOther;
}

TEST(HostileFiles, EachGivesItsErrorAndNothingElse) {
  const auto config = ValidConfig();
  const auto balances = Repeat("0", 41);
  std::vector<std::string> memos;
  for (int i = 0; i < 48; ++i) memos.insert(memos.end(), {"\"\"", "\"\"", "0"});
  const auto load_balances = [](Program& p) { LoadBalances(p); };
  const auto load_debits = [](Program& p) { LoadDebitIndex(p.files, p.state); };
  const auto load_credits = [](Program& p) { LoadCreditIndex(p.files, p.state); };
  const auto load_config = [](Program& p) { LoadConfig(p); };
  const auto load_memos = [](Program& p) { LoadMemos(p); };

  const Hostile cases[] = {
      {"short balances", "$account.bal", CrLfFile(Repeat("0", 40)), load_balances, 62, true},
      {"empty balances", "$account.bal", "", load_balances, 62, true},
      {"text for a balance", "$account.bal", CrLfFile(With(balances, 2, "abc")), load_balances, 13,
       true},
      {"quoted text for a balance", "$account.bal", CrLfFile(With(balances, 39, "\"12\"")),
       load_balances, 13, true},
      {"month past 16 bits", "$account.bal", CrLfFile(With(balances, 40, "70000")), load_balances,
       6, true},
      {"month 13", "$account.bal", CrLfFile(With(balances, 40, "13")), load_balances, 9, true},
      {"month -1", "$account.bal", CrLfFile(With(balances, 40, "-1")), load_balances, 9, true},

      {"missing debit index", "debits.idx", "", load_debits, 53, true, true},
      {"empty debit index", "debits.idx", "", load_debits, 62, true},
      {"debit count past the groups", "debits.idx", CrLfFile({"2", "315", "1", "1"}), load_debits,
       62, true},
      {"debit group cut short", "debits.idx", CrLfFile({"1", "315", "1"}), load_debits, 62, true},
      {"debit count 2041", "debits.idx", CrLfFile({"2041"}), load_debits, 9, true},
      {"debit count -1", "debits.idx", CrLfFile({"-1"}), load_debits, 9, true},
      {"debit count past 16 bits", "debits.idx", CrLfFile({"99999"}), load_debits, 6, true},
      {"debit count as text", "debits.idx", CrLfFile({"many"}), load_debits, 13, true},
      {"debit record 0", "debits.idx", CrLfFile({"1", "315", "1", "0"}), load_debits, 9, true},
      {"debit record -3", "debits.idx", CrLfFile({"1", "315", "1", "-3"}), load_debits, 9, true},
      {"debit record past 16 bits", "debits.idx", CrLfFile({"1", "315", "1", "40000"}), load_debits,
       6, true},
      {"debit date key as text", "debits.idx", CrLfFile({"1", "03/15", "1", "1"}), load_debits, 13,
       true},

      {"missing credit index", "credits.idx", "", load_credits, 53, true, true},
      {"credit count 501", "credits.idx", CrLfFile({"501"}), load_credits, 9, true},
      {"credit count past the groups", "credits.idx",
       CrLfFile({"3", "101", "1", "1", "102", "2", "2"}), load_credits, 62, true},
      {"credit group cut short past the count", "credits.idx",
       CrLfFile({"1", "101", "1", "1", "102", "2"}), load_credits, 62, true},
      {"credit record 0", "credits.idx", CrLfFile({"2", "101", "1", "1", "102", "2", "0"}),
       load_credits, 9, true},
      {"credit text past the count", "credits.idx", CrLfFile({"1", "101", "1", "1", "x", "2", "2"}),
       load_credits, 13, true},

      {"empty config", "$config.dat", "", load_config, 62, false},
      {"short config", "$config.dat",
       CrLfFile(std::vector<std::string>(config.begin(), config.begin() + 100)), load_config, 62,
       false},
      {"account count 40", "$config.dat", CrLfFile(With(config, 2, "40")), load_config, 9, false},
      {"account count -1", "$config.dat", CrLfFile(With(config, 2, "-1")), load_config, 9, false},
      {"income count 10", "$config.dat", CrLfFile(With(config, 120, "10")), load_config, 9, false},
      {"text for a budget", "$config.dat", CrLfFile(With(config, 5, "lots")), load_config, 13,
       false},
      {"display mode past 16 bits", "$config.dat", CrLfFile(With(config, 0, "65536")), load_config,
       6, false},

      {"short memos", "$account.inf",
       CrLfFile(std::vector<std::string>(memos.begin(), memos.begin() + 143)), load_memos, 62,
       false},
      {"text for a memorized amount", "$account.inf", CrLfFile(With(memos, 2, "cheap")), load_memos,
       13, false},

      // Line structure.
      {"all-NUL balances", "$account.bal", std::string(400, '\0'), load_balances, 13, true},
      {"all-NUL debit index", "debits.idx", std::string(400, '\0'), load_debits, 13, true},
      {"all-NUL config", "$config.dat", std::string(400, '\0'), load_config, 13, false},
      {"all-NUL memos", "$account.inf", std::string(400, '\0'), load_memos, 62, false},
      {"empty credit index", "credits.idx", "", load_credits, 62, true},
      {"empty memos", "$account.inf", "", load_memos, 62, false},
      {"a balance line extra", "$account.bal", CrLfFile(With(Repeat("0", 42), 41, "7")),
       load_balances, 0, true},
      {"a config line extra", "$config.dat", CrLfFile(With(config, 0, config[0])) + "1\r\n",
       load_config, 0, false},
      {"a memo line extra", "$account.inf", CrLfFile(memos) + "\"x\"\r\n", load_memos, 0, false},
      {"a debit group extra", "debits.idx", CrLfFile(Index(1, 2)), load_debits, 0, true},
      {"no line end on the last line", "$account.bal", CrLfFile(balances).substr(0, 41 * 3 - 2),
       load_balances, 0, true},
      {"LF-only lines", "$account.bal", Joined(balances, "\n"), load_balances, 0, true},
      {"CR-only lines", "debits.idx", Joined(Index(2, 2), "\r"), load_debits, 0, true},
      {"trailing ^Z", "$config.dat", CrLfFile(config) + "\x1a", load_config, 0, false},
      {"NUL inside a balance", "$account.bal",
       CrLfFile(With(balances, 3,
                     std::string("1\0"
                                 "2",
                                 3))),
       load_balances, 13, true},
      {"NUL inside a memo text", "$account.inf",
       CrLfFile(With(memos, 0, std::string("\"a\0b\"", 5))), load_memos, 0, false},
      {"512 KiB balance line", "$account.bal",
       CrLfFile(With(balances, 0, std::string(1 << 19, '1'))), load_balances, 6, true},
      {"512 KiB count line", "debits.idx", CrLfFile({std::string(1 << 19, '9')}), load_debits, 6,
       true},
      {"512 KiB memo text", "$account.inf",
       CrLfFile(With(memos, 0, "\"" + std::string(1 << 19, 'x') + "\"")), load_memos, 0, false},
      // Past the bound on a text file's size: damaged, whatever it holds, and never read.
      {"balances past 1 MiB", "$account.bal",
       CrLfFile(With(balances, 0, std::string(1 << 20, '1'))), load_balances, 75, true},
      {"debit index past 1 MiB", "debits.idx", CrLfFile(Index(1, 1)) + std::string(1 << 20, ' '),
       load_debits, 75, true},
      {"config past 1 MiB", "$config.dat", CrLfFile(config) + std::string(1 << 20, '\r'),
       load_config, 75, false},
      {"memos past 1 MiB", "$account.inf",
       CrLfFile(With(memos, 0, "\"" + std::string(1 << 20, 'x') + "\"")), load_memos, 75, false},

      // Numbers.
      {"empty balance", "$account.bal", CrLfFile(With(balances, 5, "")), load_balances, 13, true},
      {"'-' for a balance", "$account.bal", CrLfFile(With(balances, 5, "-")), load_balances, 13,
       true},
      {"12abc for a balance", "$account.bal", CrLfFile(With(balances, 5, "12abc")), load_balances,
       13, true},
      {"20 digits for a balance", "$account.bal",
       CrLfFile(With(balances, 5, "12345678901234567890")), load_balances, 0, true},
      {"20 digits for the month", "$account.bal",
       CrLfFile(With(balances, 40, "12345678901234567890")), load_balances, 6, true},
      {"empty count", "debits.idx", CrLfFile({"", "0"}), load_debits, 13, true},
      {"'-' for a count", "credits.idx", CrLfFile({"-"}), load_credits, 13, true},
      {"12abc for a count", "debits.idx", CrLfFile({"12abc"}), load_debits, 13, true},
      {"20 digits for a count", "credits.idx", CrLfFile({"12345678901234567890"}), load_credits, 6,
       true},
      {"account count past 16 bits", "$config.dat", CrLfFile(With(config, 2, "32768")), load_config,
       6, false},

      // Index counts and record numbers.
      {"debit count at capacity", "debits.idx", CrLfFile(Index(2040, 2040)), load_debits, 0, true},
      {"credit count at capacity", "credits.idx", CrLfFile(Index(500, 500)), load_credits, 0, true},
      {"credit count -1", "credits.idx", CrLfFile({"-1"}), load_credits, 9, true},
      {"credit count past 16 bits", "credits.idx", CrLfFile({"99999"}), load_credits, 6, true},
      {"debit count huge", "debits.idx", CrLfFile({"1e30"}), load_debits, 6, true},
      {"debit record -1", "debits.idx", CrLfFile({"1", "315", "1", "-1"}), load_debits, 9, true},
      {"debit record past debits.dat", "debits.idx", CrLfFile({"1", "315", "1", "2"}), load_debits,
       9, true},
      {"credit record past credits.dat", "credits.idx", CrLfFile({"1", "615", "1", "2"}),
       load_credits, 9, true},
      {"debits.dat not a whole number of records", "debits.dat", kOneRecord + "1234", load_debits,
       0, true},

      // Something else in place of a file.
      {"FIFO for the debit index", "debits.idx", "", load_debits, 75, true, false, true},
      {"FIFO for the balances", "$account.bal", "", load_balances, 75, true, false, true},
      {"FIFO for the config", "$config.dat", "", load_config, 75, false, false, true},
  };

  int tried = 0;
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    ++tried;
    // The seven files of a first start with one record in each record file, then the damaged
    // one.
    const auto damage = [&](TestProgram& t) {
      LoadConfig(t.program);
      t.Write("debits.dat", kOneRecord);
      t.Write("credits.dat", kOneRecord);
      std::filesystem::remove(t.Path(c.file));
      if (c.fifo)
        ASSERT_EQ(mkfifo(t.Path(c.file).c_str(), 0600), 0);
      else if (!c.remove)
        t.Write(c.file, c.bytes);
    };
    TestProgram t;
    damage(t);
    t.state().DisplayMode = 1;
    const auto files_before = t.Snapshot();
    const std::string tables_before = Tables(t.state());
    int error = 0;
    bool data_file_error = false;
    try {
      c.load(t.program);
    } catch (const DataFileError& e) {
      error = e.number();
      data_file_error = true;
    } catch (const BasicError& e) {
      error = e.number();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(data_file_error, c.data_file && c.error != 0);
    EXPECT_EQ(t.state().DisplayMode, 1);  // the display setting, whatever the reading met
    EXPECT_EQ(t.Snapshot(), files_before);
    if (c.error != 0) {
      EXPECT_TRUE(Tables(t.state()) == tables_before);
    }
    EXPECT_TRUE(t.console.pause_screens().empty());

    // The whole program on the folder: the damage shows as the bad-or-missing-file screen (a
    // data file) or the error box (the configuration, before that screen, or the memorized
    // entries, after which the program goes on), a sound file as the main menu; no file
    // changes either way.
    TestProgram whole;
    damage(whole);
    const auto whole_before = whole.Snapshot();
    whole.console.Press(Plain(key::kEsc));
    try {
      RunBudgetProgram(whole.program);
    } catch (const ScriptEnd&) {
    }
    const Shown expected =
        c.error == 0 ? Shown::kMenu : (c.data_file ? Shown::kBadFile : Shown::kErrorBox);
    EXPECT_EQ(FirstScreen(whole.console.key_screens()), expected);
    EXPECT_EQ(whole.Snapshot(), whole_before);
  }
  std::cout << "[ hostile  ] " << tried << " hostile files tried\n";
}

}  // namespace
}  // namespace pk
