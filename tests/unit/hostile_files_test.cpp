// Damaged or hostile data files: each raises the runtime's error for what is wrong with it,
// changes no file and leaves the tables it would have filled as they were.
#include <gtest/gtest.h>

#include <functional>

#include "basic/error.h"
#include "budget/balances_file.h"
#include "budget/config_file.h"
#include "budget/memos_file.h"
#include "budget/month_index.h"
#include "test_program.h"

namespace pk {
namespace {

// Everything the loaders of configuration, balances and indexes can change, as one text.
std::string Tables(State s) {
  // The State is passed by value, so this changes only the copy.
  s.DisplayMode = 0;  // checked on its own
  std::string text = ConfigFileBytes(s);
  for (float b : s.Balance) text += std::to_string(b) + ",";
  text += std::to_string(s.ExpendableBalance) + "," + std::to_string(s.CurrentMonth) + ";";
  // The record number stands for the whole slot: a group stored by a failed load would bring its
  // own number with it. All slots are covered, not just those within the count.
  for (const auto& e : s.DebitIndex) text += std::to_string(e.record) + ",";
  for (const auto& e : s.CreditIndex) text += std::to_string(e.record) + ",";
  return text + std::to_string(s.DebitCount) + "," + std::to_string(s.CreditCount);
}

std::vector<std::string> Repeat(std::string line, int n) {
  return std::vector<std::string>(n, line);
}

std::vector<std::string> With(std::vector<std::string> lines, size_t index, std::string line) {
  // Indexes count from 0. at() throws for a line that does not exist, so a wrong index in a case
  // shows up at once.
  lines.at(index) = std::move(line);
  return lines;
}

// The lines of the configuration that a first start writes, a good base in which a case can spoil
// a single line.
std::vector<std::string> ValidConfig() {
  TestProgram t;
  LoadConfig(t.program);
  return Lines(t.Read("$config.dat"));
}

// One damaged file and the loader that must refuse it. By the cases below, error 62 means the
// values ran out, 13 text where a number belongs, 6 a number past 16 bits, 9 a count, month or
// record number out of range, and 53 a missing file.
struct Hostile {
  const char* what;
  const char* file;
  std::string bytes;  // the file's bytes; empty with `remove` set means the file is missing
  std::function<void(Program&)> load;
  int error;
  bool data_file;  // read with DisplayMode 5
  bool remove = false;
};

TEST(HostileFiles, EachGivesItsErrorAndNothingElse) {
  const auto config = ValidConfig();
  const auto balances = Repeat("0", 41);
  std::vector<std::string> memos;
  // Three lines for each of 48 entries make 144, so the short file with 143 lacks only the last
  // amount.
  for (int i = 0; i < 48; ++i) memos.insert(memos.end(), {"\"\"", "\"\"", "0"});
  const auto load_balances = [](Program& p) { LoadBalances(p); };
  const auto load_debits = [](Program& p) { LoadDebitIndex(p); };
  const auto load_credits = [](Program& p) { LoadCreditIndex(p); };
  const auto load_config = [](Program& p) { LoadConfig(p); };
  const auto load_memos = [](Program& p) { LoadMemos(p); };

  // Some cases also fix the order of the checks. A debit count of 2041 with no groups behind it
  // gives 9 and not 62, so the count is checked before any group is read; 99999 gives 6 because it
  // does not even fit 16 bits. The credit loader reads past its count to the end of the file, so a
  // cut group or a text there is still an error. For the debit index the same lines would go
  // unread.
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
  };

  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    LoadConfig(t.program);  // the seven files of a first start, then the damaged one
    // Neither 0 nor 5, so a loader that changes the mode can be told from one that leaves it
    // alone.
    t.state().DisplayMode = 1;
    // A missing file and an empty one are different cases: for the debit index the first gives 53
    // and the second 62.
    if (c.remove)
      std::filesystem::remove(t.Path(c.file));
    else
      t.Write(c.file, c.bytes);
    // Taken after the damage is done, so any difference later is the loader's own work.
    const auto files_before = t.Snapshot();
    const std::string tables_before = Tables(t.state());
    // Stays 0 when the loader accepts the file. No case expects 0, so that fails the check below.
    int error = 0;
    try {
      c.load(t.program);
    } catch (const BasicError& e) {
      error = e.number();
    }
    EXPECT_EQ(error, c.error);
    // The balance and index loaders switch to mode 5 and leave it set when they fail; the
    // configuration and memo loaders leave the mode as it was.
    EXPECT_EQ(t.state().DisplayMode, c.data_file ? 5 : 1);
    EXPECT_EQ(t.Snapshot(), files_before);
    // Compared inside EXPECT_TRUE, so a failure does not print both texts with their thousands of
    // numbers.
    EXPECT_TRUE(Tables(t.state()) == tables_before);
    EXPECT_TRUE(t.console.at_pause.empty());
  }
}

}  // namespace
}  // namespace pk
