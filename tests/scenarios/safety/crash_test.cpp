// Every user action that changes files, killed at each of its file-layer calls and started
// again: every file loads and the folder is wholly as before the action or wholly as after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "budget/shell/shell.h"
#include "scenarios/balances/balances_household.h"
#include "support/crash_points.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

void Field(ScriptedConsole& c, std::string_view text) {
  c.Type(text);
  c.Press(Plain(key::kEnter));
}

void Keys(ScriptedConsole& c, std::initializer_list<Key> keys) {
  c.Press(keys);
}

const Key kEnter = Plain(key::kEnter);
const Key kEsc = Plain(key::kEsc);
const Key kDown = Extended(key::kDown);
const Key kBlank = Extended(key::kCtrlEnd);

// The household with the month of the working date begun (through the program itself).
void HouseholdWithMonthBegun(ScenarioProgram& p) {
  SetUpHousehold(p, 5);
  p.NewRun();
  p.Type("abys");
  p.Run();
}

// A version 1.x or 2.x folder of the converter's fixtures.
std::function<void(ScenarioProgram&)> OldFolder(const std::string& set) {
  return [set](ScenarioProgram& p) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(PK_FIXTURES) / "convert" / set))
      std::filesystem::copy_file(entry.path(), p.dir() / entry.path().filename());
  };
}

void HouseholdWithIncomes(ScenarioProgram& p, int current_month) {
  SetUpHouseholdWithIncomes(p, current_month);
}

void TypeFields(ScenarioProgram& p, std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) {
    p.Type(text);
    p.Press(kEnter);
  }
}

// June begun, two checks and a deposit with a surplus posted (through the program itself).
void HouseholdWithEntries(ScenarioProgram& p) {
  HouseholdWithIncomes(p, 5);
  p.NewRun();
  p.Type("abys");
  p.Type("c");
  TypeFields(p, {"101", "06/10", "Grocer", "Food", "12.34"});
  p.Type("1");
  p.Press(Extended(key::kF10));
  TypeFields(p, {"102", "06/11", "Garage", "Oil", "30"});
  p.Type("3");
  p.Press({Extended(key::kF10), kEsc});
  p.Type("d");
  TypeFields(p, {"06/12", "Employer", "June pay", "1200"});
  p.Type("1");
  p.Press({Extended(key::kF10), kEsc});
  p.Run();
}

// A queue of one imported check and one imported deposit, as pursekep-import leaves it.
void WithImportedEntries(ScenarioProgram& p) {
  HouseholdWithIncomes(p, 6);
  p.WriteFile("pursekep.que",
              "PURSEKEEP IMPORT QUEUE 1\r\n"
              "Q\tD\tIA1\t2026-06-10\t101\t1234\tGrocer\t\r\n"
              "Q\tC\tIA2\t2026-06-12\t\t120000\tEmployer\tJune pay\r\n");
}

// An imported entry is posted once or not at all, and waits in the queue exactly when it was
// not posted: `file` holds `records` records after the post, the queue line `line` is the
// entry's.
std::function<std::string(const FolderState&)> PostedOnceOrQueued(std::string file,
                                                                  size_t records_after,
                                                                  std::string line) {
  return [=](const FolderState& folder) -> std::string {
    const auto data = folder.find(file);
    const auto queue = folder.find("pursekep.que");
    if (queue == folder.end()) return "the queue is gone";
    const size_t records = data == folder.end() ? 0 : data->second.size() / 65;
    const bool waiting = queue->second.find("Q\t" + line) != std::string::npos;
    const bool posted = queue->second.find("P\t" + line) != std::string::npos;
    if (records == records_after && posted && !waiting) return {};
    if (records == records_after - 1 && waiting && !posted) return {};
    return file + " holds " + std::to_string(records) + " records while the entry is " +
           (waiting  ? "waiting"
            : posted ? "posted"
                     : "neither");
  };
}

// The last line of a listing chosen with F5 (the choice starts there) and opened.
void EditLastLine(ScriptedConsole& c) {
  Keys(c, {Extended(key::kF5), kEnter});
}

const CrashAction kActions[] = {
    {"a check posted, then the debit form left",
     {},
     [](ScenarioProgram& p) { SetUpHousehold(p, 6); },
     [](ScriptedConsole& c) {
       c.Type("c");
       for (std::string_view text : {"101", "06/10", "Grocer", "Food"}) Field(c, text);
       Field(c, "12.34");
       c.Type("1");
       c.Press(Extended(key::kF10));
       c.Press(Plain(key::kEsc));
     }},
    {"a deposit with a surplus posted, then the credit form left",
     {},
     [](ScenarioProgram& p) { HouseholdWithIncomes(p, 6); },
     [](ScriptedConsole& c) {
       c.Type("d");
       for (std::string_view text : {"06/10", "Employer", "June pay", "1200"}) Field(c, text);
       c.Type("1");
       c.Press(Extended(key::kF10));
       c.Press(Plain(key::kEsc));
     }},
    {"an imported check posted, then the debit form left",
     {},
     WithImportedEntries,
     [](ScriptedConsole& c) {
       c.Type("c");
       c.Press(Extended(key::kF7));
       c.Type("1");
       c.Press({Extended(key::kF10), kEsc});
     },
     CrashAction::Program::kBudget,
     PostedOnceOrQueued("debits.dat", 1, "D\tIA1\t")},
    {"an imported deposit posted, then the credit form left",
     {},
     WithImportedEntries,
     [](ScriptedConsole& c) {
       c.Type("d");
       c.Press(Extended(key::kF7));
       c.Type("1");
       c.Press({Extended(key::kF10), kEsc});
     },
     CrashAction::Program::kBudget,
     PostedOnceOrQueued("credits.dat", 1, "C\tIA2\t")},
    {"an imported check dropped from the queue",
     {},
     WithImportedEntries,
     [](ScriptedConsole& c) {
       c.Type("c");
       Keys(c, {Extended(key::kF7), Extended(key::kF4), Plain('y'), kEsc});
     }},
    {"a month begun, then a transfer, each saved on the balances screen",
     {},
     [](ScenarioProgram& p) { SetUpHousehold(p, 5); },
     [](ScriptedConsole& c) {
       c.Type("abys");
       c.Type("at");
       for (std::string_view text : {"", "25", "3", "1"}) Field(c, text);
       c.Type("s");
     }},
    {"a begun month taken back",
     {},
     HouseholdWithMonthBegun,
     [](ScriptedConsole& c) {
       c.Type("uuyy");
       c.Press(kEsc);
     }},
    {"the configuration and data reset",
     {},
     HouseholdWithMonthBegun,
     [](ScriptedConsole& c) { c.Type("ucyy"); }},
    {"an income renamed and saved, then an account",
     {},
     [](ScenarioProgram& p) { HouseholdWithIncomes(p, 5); },
     [](ScriptedConsole& c) {
       c.Type("ui");
       Keys(c, {kEnter, kBlank});
       c.Type("Wages");
       Keys(c, {kEnter, kDown, kDown, kDown, kEnter});  // "Save Changes & Exit"
       c.Type("a");
       Keys(c, {kEnter, kBlank});
       c.Type("Lodging");
       Keys(c, {kEnter, kDown, kDown, kDown, kEnter});
     }},
    {"the year ended onto drive A:",
     {},
     HouseholdWithMonthBegun,
     [](ScriptedConsole& c) { c.Type("ueyy"); }},
    {"the files restored from drive A:",
     {},
     [](ScenarioProgram& p) {
       HouseholdWithMonthBegun(p);
       for (const auto& [name, bytes] : ReadFolder(p.dir()))
         std::ofstream(p.drive_a() / name, std::ios::binary) << bytes;
       p.NewRun();
       p.Type("c");
       for (std::string_view text : {"7", "06/11", "Shop", "Shoes"}) {
         p.Type(text);
         p.Press(kEnter);
       }
       p.Type("20");
       p.Press(kEnter);
       p.Type("1");
       p.Press({Extended(key::kF10), kEsc});
       p.Run();
     },
     [](ScriptedConsole& c) {
       c.Type("ugy ");
       c.Press(kEnter);
     }},
    {"a check's amount and account edited",
     {},
     HouseholdWithEntries,
     [](ScriptedConsole& c) {
       c.Type("la");
       // The last line is the deposit's surplus notation, which is protected; the check is
       // the line above it.
       Keys(c, {Extended(key::kF5), Extended(key::kUp), kEnter});
       Keys(c, {kEnter, kEnter, kEnter, kEnter, kBlank});
       c.Type("45");
       Keys(c, {kEnter, kBlank});
       c.Type("1");
       Keys(c, {Extended(key::kF10), kEsc, kEsc, kEsc});
     }},
    {"a check removed",
     {},
     HouseholdWithEntries,
     [](ScriptedConsole& c) {
       c.Type("la");
       Keys(c, {Extended(key::kF5), Extended(key::kUp), Extended(key::kDel), Plain('y'), Plain('y'),
                kEsc, kEsc});
     }},
    {"a deposit's amount edited",
     {},
     HouseholdWithEntries,
     [](ScriptedConsole& c) {
       c.Type("i");
       EditLastLine(c);
       Keys(c, {kEnter, kEnter, kEnter, kBlank});
       c.Type("1100");
       Keys(c, {Extended(key::kF10), kEsc, kEsc});
     }},
    {"a deposit removed",
     {},
     HouseholdWithEntries,
     [](ScriptedConsole& c) {
       c.Type("i");
       Keys(c, {Extended(key::kF5), Extended(key::kDel), Plain('y'), Plain('y'), kEsc, kEsc});
     }},
    {"the working files backed up onto drive A: on leaving",
     {},
     [](ScenarioProgram& p) {
       HouseholdWithEntries(p);
       // An older backup on drive A: to be replaced.
       std::ofstream(p.drive_a() / "$account.bal", std::ios::binary) << "old backup\r\n";
       std::ofstream(p.drive_a() / "debits.dat", std::ios::binary) << std::string(65, 'o');
     },
     [](ScriptedConsole& c) {
       c.Press(kEsc);
       c.Type("y");
       Keys(c, {kEnter, kEnter});
     }},
    {"a backup onto a drive A: that keeps ten backups already",
     {},
     [](ScenarioProgram& p) {
       HouseholdWithEntries(p);
       // Ten older backups in the history, each a set of its own: the oldest is removed.
       for (int day = 1; day <= 10; ++day) {
         const std::filesystem::path set = p.drive_a() / "history" /
                                           ("2020-01-" + std::string(day < 10 ? "0" : "") +
                                            std::to_string(day) + " 10.00 backup");
         std::filesystem::create_directories(set);
         for (const auto& [name, bytes] : ReadFolder(p.dir()))
           std::ofstream(set / name, std::ios::binary)
               << (name == "$account.bal" ? std::to_string(day) + "\r\n" : bytes);
       }
     },
     [](ScriptedConsole& c) {
       c.Press(kEsc);
       c.Type("y");
       Keys(c, {kEnter, kEnter});
     }},
    {"a backup racing another folder's backup onto the same drive A:",
     {},
     [](ScenarioProgram& p) {
       HouseholdWithEntries(p);
       std::ofstream(p.drive_a() / "$account.bal", std::ios::binary) << "old backup\r\n";
       // Another household's folder beside this one, backed up onto the same drive A: while
       // this backup holds it.
       const std::filesystem::path other = p.dir().parent_path() / "other";
       std::filesystem::create_directory(other);
       for (const auto& [name, bytes] : ReadFolder(p.dir()))
         std::ofstream(other / name, std::ios::binary)
             << (name == "$account.bal" ? "123.45" + bytes.substr(bytes.find('\r')) : bytes);
     },
     [](ScriptedConsole& c) {
       c.Press(kEsc);
       c.Type("y");
       Keys(c, {kEnter, kEnter});
     },
     CrashAction::Program::kBudget,
     {},
     "other"},
    {"an import into a large queue",
     {},
     [](ScenarioProgram& p) {
       SetUpHousehold(p, 6);
       // Some 2 MiB of June's entries, posted and waiting; the statement holds ten of them
       // and twenty new ones.
       std::string queue = "PURSEKEEP IMPORT QUEUE 1\r\n";
       const std::string text(200, 'w');
       for (int i = 0; i < 4500; ++i)
         queue += std::string(i % 3 ? "P" : "Q") + "\tD\tIT" + std::to_string(i) +
                  "\t2026-06-11\t\t3000\tGarage " + text + "\t" + text + "\r\n";
       p.WriteFile("pursekep.que", queue);
       std::string csv = "Date,Description,Amount,Id\n";
       for (int i = 0; i < 30; ++i)
         csv += "06/" + std::to_string(10 + i % 15) + "/2026,Shop " + std::to_string(i) + ",-" +
                std::to_string(i + 1) + ".25,T" + std::to_string(i < 10 ? i : 9000 + i) + "\n";
       std::ofstream(p.dir().parent_path() / "june.csv", std::ios::binary) << csv;
     },
     [](ScriptedConsole&) {},
     CrashAction::Program::kImport,
     {},
     {},
     {"../june.csv", "-C", "DIR"}},
    {"a version 1.x folder converted",
     {},
     OldFolder("v1"),
     [](ScriptedConsole& c) {
       c.Press(kEnter);
       c.Type("7");
       Keys(c, {kEnter, kEnter});
     },
     CrashAction::Program::kConverter},
    {"a version 2.x folder converted",
     {},
     OldFolder("v2"),
     [](ScriptedConsole& c) {
       Keys(c, {kDown, kEnter});
       c.Type("7");
       Keys(c, {kEnter, kEnter});
     },
     CrashAction::Program::kConverter},
    {"accounts of a version 2.x folder renumbered",
     {},
     OldFolder("v2"),
     [](ScriptedConsole& c) {
       Keys(c, {kDown, kDown, kEnter});
       c.Type("2");
       c.Press(kEnter);
       c.Type("3");
       c.Press(kEnter);
       c.Type("1");
       c.Press(Extended(key::kF10));
     },
     CrashAction::Program::kConverter},
};

// Under the sanitizers every point is tried as well, but only one in four: they look for
// memory faults on the same paths, which the plain build goes through at every point.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kEvery = 4;
#else
constexpr long kEvery = 1;
#endif

class CrashPoints : public ::testing::TestWithParam<CrashAction> {};

TEST_P(CrashPoints, NewStartFindsTheStateBeforeOrAfterTheAction) {
  const CrashAction& action = GetParam();
  const CrashReport report = TryEveryCrashPoint(action, kEvery);
  std::cout << "[ crash    ] " << action.name << ": " << report.action_points
            << " crash points in the action (" << report.points << " with the start-up), "
            << report.mixed << " mixed, " << report.unloadable << " unloadable\n";
  EXPECT_GT(report.action_points, 10 / kEvery);
  EXPECT_GE(report.states, 2u) << "the action changed no file";
  EXPECT_EQ(report.mixed, 0);
  EXPECT_EQ(report.unloadable, 0);
  for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
}

// The scripted console that ends the process with SIGKILL once its keys have run out, as a
// power cut would: nothing is unwound, no guard gets to save anything.
class KillingConsole : public ScenarioConsole {
 public:
  using ScenarioConsole::ScenarioConsole;
  Key GetKey() override {
    if (keys_left() == 0) kill(getpid(), SIGKILL);
    return ScenarioConsole::GetKey();
  }
};

TEST(PendingEntries, KillInTheFormAfterAPostKeepsItsEntryInTheIndex) {
  ScenarioProgram p;
  SetUpHousehold(p, 6);
  const std::string index_before = p.ReadFile("debits.idx");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    Screen screen;
    KillingConsole console(screen);
    console.Type("c");
    for (std::string_view text : {"101", "06/10", "Grocer", "Food", "12.34"}) Field(console, text);
    console.Type("1");
    console.Press(Extended(key::kF10));
    Files files(p.dir());
    Devices devices(p.devices().settings());
    Program program(screen, console, files, devices);
    RunBudgetProgram(program);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_TRUE(p.HasFile("pursekep.pnd"));
  EXPECT_EQ(p.ReadFile("debits.idx"), index_before) << "the form never wrote the index";

  p.NewRun();
  EXPECT_EQ(p.Run(), Outcome::kKeysRanOut);
  EXPECT_TRUE(p.Shows("Checks & Debits Entry"));
  // As leaving the form would have written it: the entry on record 1, account 1, 06/10.
  EXPECT_EQ(p.ReadFile("debits.idx"), CrLfLines({"1", "610", "1", "1"}));
  EXPECT_FALSE(p.HasFile("pursekep.pnd"));
  EXPECT_EQ(FileLine(p, "$account.bal", 1), "-2.34");  // Rent: 10 - 12.34
}

// A disk error at each call instead: the error box, then the program goes on (or, for the
// converter, ends), and nothing is left half done.
TEST_P(CrashPoints, FailingCallLeavesTheStateBeforeOrAfterTheAction) {
  const CrashAction& action = GetParam();
  long error_boxes = 0;
  const CrashReport report = TryEveryFailingCall(action, error_boxes, kEvery);
  std::cout << "[ failing  ] " << action.name << ": " << report.action_points
            << " calls failed in turn, " << error_boxes << " reported, " << report.unreported
            << " changed the outcome unreported, " << report.mixed << " mixed, "
            << report.unloadable << " unloadable\n";
  if (action.program == CrashAction::Program::kBudget) {
    EXPECT_GT(error_boxes, 0);
  }
  EXPECT_EQ(report.unreported, 0);
  EXPECT_EQ(report.mixed, 0);
  EXPECT_EQ(report.unloadable, 0);
  for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Actions, CrashPoints, ::testing::ValuesIn(kActions), [](const auto& info) {
  std::string name;
  for (char c : info.param.name)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name.substr(0, 40);
});

}  // namespace
}  // namespace pk::test
