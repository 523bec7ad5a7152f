// The Reports menu, the monthly budget report and the account report, printed to the
// printer file of a scenario and compared with report layouts written by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "basic/text.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/file_names.h"
#include "budget/files/month_index.h"
#include "budget/files/transaction_record.h"
#include "budget/reports/account_report.h"
#include "budget/reports/monthly_report.h"
#include "budget/reports/report_pages.h"
#include "budget/reports/reports_menu.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/pick_list.h"
#include "platform/color_slots.h"
#include "support/harness.h"

namespace pk::test {
namespace {

namespace fs = std::filesystem;

// A hand-written report layout from tests/fixtures/reports. These files are never written by
// the program: they are what the report must look like.
std::string HandLayout(const std::string& name) {
  std::ifstream in(fs::path(PK_FIXTURES) / "reports" / name, std::ios::binary);
  EXPECT_TRUE(in) << "missing " << name;
  std::ostringstream data;
  data << in.rdbuf();
  return data.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string FirstLines(const std::string& text, size_t n) {
  std::string out;
  const std::vector<std::string> lines = Lines(text);
  for (size_t i = 0; i < n && i < lines.size(); ++i) out += lines[i] + "\n";
  return out;
}

struct Entry {
  int16_t date_key;
  int16_t account_key;
  TransactionRecord record;
};

void SetAccount(State& s, int i, std::string name, std::string type, float budget) {
  s.Account(i).name = name;
  s.Account(i).type = type;
  s.Account(i).budget = budget;
}

// Writes the records to debits.dat and points the month index at them, in the given order.
void SetEntries(ScenarioProgram& p, const std::vector<Entry>& entries) {
  std::string bytes;
  State& s = p.state();
  s.DebitIndex.count = 0;
  for (const Entry& e : entries) {
    bytes += e.record.Bytes();
    ++s.DebitIndex.count;
    s.DebitIndex[s.DebitIndex.count] = {e.date_key, e.account_key, s.DebitIndex.count};
  }
  p.WriteFile(kDebitsFile, bytes);
}

// Seven accounts: variable, fixed, weekly, a deleted one, two Expendable sub-accounts (one
// with debits, one without) and a fixed one; a month of March with a February entry before
// it and an April entry after it; transfers in and out, previous-month balances positive and
// negative, an income surplus and the month-begin marker.
void SetUpMarch(ScenarioProgram& p) {
  p.Prepare();
  State& s = p.state();
  for (int i = 1; i <= 39; ++i) SetAccount(s, i, std::string(10, ' '), "  ", 0);
  SetAccount(s, 1, "Groceries ", "EV", 300);
  SetAccount(s, 2, "Rent      ", "EF", 800);
  SetAccount(s, 3, "Gas       ", "EW", 12);
  SetAccount(s, 4, "<Deleted> ", "EV", 40);
  SetAccount(s, 5, "Fun       ", "EX", 0);
  SetAccount(s, 6, "Gifts     ", "EX", 0);
  SetAccount(s, 7, "Savings   ", "EF", 100);
  s.AccountCount = 7;
  s.ExpendableAmount = 250;
  s.MonthlyIncome = 1500;
  const std::string previous = "<Previous Month Balance> ";
  SetEntries(
      p, {
             {227, 1, {"00", "1001", "02/27 ", "Food Mart", "bread", "12", "1"}},
             {301, 0, {"  ", "-+-+", "03/01 ", "<<<Begin March>>>", "-----------------", "0", ""}},
             {301, 100, {" 1", "++++", "03/01 ", previous, "Groceries Account", "25.5", ""}},
             {301, 700, {" 7", "----", "03/01 ", previous, "Savings Account", "-12.25", ""}},
             {302, 1, {"00", "1002", "03/02 ", "Food Mart", "weekly food", "45.67", "1"}},
             {303, 2, {"00", "1003", "03/03 ", "City Apartments", "March rent", "800", "2"}},
             {305,
              107,
              {"01", "****", "03/05 ", "Transfer to \"Groceries\"", "From \"Savings\"", "50", "7"}},
             {306, 5, {"00", "....", "03/06 ", "Cinema", "tickets", "20", "5"}},
             {307, 4, {"00", "1004", "03/07 ", "Old Shop", "old stuff", "9.99", "4"}},
             {308, 3, {"00", "1005", "03/08 ", "Shell", "fuel", "30", "3"}},
             {310,
              4099,
              {"99", "****", "03/10 ", "Added to \"Expendable\"", "From \"Salary\"", "100", "+"}},
             {312, 40, {"00", "....", "03/12 ", "Corner Cafe", "lunch", "15", "40"}},
             {315,
              240,
              {"02", "****", "03/15 ", "Transfer to \"Rent\"", "From \"Expendable\"", "25", "40"}},
             {316, 5, {"00", "1006", "03/16 ", "Book Nook", "novel", "12.5", "5"}},
             {401, 1, {"00", "1007", "04/01 ", "Food Mart", "april food", "5", "1"}},
         });
}

// The scripted console with hooks, to look at the screen or change the machine while a
// report runs.
class HookConsole : public ScriptedConsole {
 public:
  std::function<void()> before_key;      // before each wait for a key
  std::function<void()> on_key_waiting;  // at each look at the keyboard buffer
  Key GetKey() override {
    if (before_key) before_key();
    return ScriptedConsole::GetKey();
  }
  bool KeyWaiting() override {
    if (on_key_waiting) on_key_waiting();
    return ScriptedConsole::KeyWaiting();
  }
};

// Runs body on a program with the scenario's screen, files, printer and state, reading its
// keys from the hook console.
Outcome CallHooked(ScenarioProgram& p, HookConsole& console,
                   const std::function<void(Program&)>& body) {
  Program hooked(p.screen(), console, p.files(), p.devices());
  hooked.state = p.state();
  try {
    body(hooked);
    return Outcome::kReturned;
  } catch (const ScriptEnd&) {
    return Outcome::kKeysRanOut;
  }
}

// Every cell equal, except on the rows named.
bool SameCells(const Screen& a, const Screen& b, std::initializer_list<int> skip_rows = {}) {
  for (int r = 1; r <= Screen::kRows; ++r) {
    if (std::find(skip_rows.begin(), skip_rows.end(), r) != skip_rows.end()) continue;
    for (int c = 1; c <= Screen::kCols; ++c)
      if (!(a.At(r, c) == b.At(r, c))) return false;
  }
  return true;
}

int LineCount(const std::string& text) {
  return static_cast<int>(Lines(text).size());
}

// ---- The monthly budget report -------------------------------------------------------------

TEST(MonthlyReport, MarchMatchesTheHandLayout) {
  ScenarioProgram p;  // working date 06/15: no "as of" in the header
  SetUpMarch(p);
  const Screen before = p.screen();
  p.Type("3");
  p.Press(Plain(key::kEnter));
  ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kReturned);
  EXPECT_EQ(p.PrinterOutput(), HandLayout("monthly_march.txt"));
  // The month window gives back what it covered; only the footer changed: it names the file.
  EXPECT_TRUE(SameCells(before, p.screen(), {23}));
  EXPECT_NE(p.Bytes(23).find(" Report added to "), std::string::npos) << p.Row(23);
  EXPECT_NE(p.Bytes(23).find("/pursekep.prn "), std::string::npos) << p.Row(23);
}

// The files of the March data, for the real-terminal journey that prints the same report.
TEST(MonthlyReport, MarchDataFilesForTheTerminalJourney) {
  ScenarioProgram p;
  SetUpMarch(p);
  SaveConfig(p.program().files, p.program().state);
  SaveBalances(p.program().files, p.program().state);
  SaveDebitIndex(p.program().files, p.program().state);
  // Every file the program reads at start-up, as the first-run reset made them or as saved.
  const std::vector<std::string> names = p.FileNames();
  EXPECT_EQ(names,
            (std::vector<std::string>{"$account.bal", "$account.inf", "$config.dat", "credits.dat",
                                      "credits.idx", "debits.dat", "debits.idx"}));
  for (const std::string& name : names)
    ExpectGolden("reports/march-data/" + name, p.ReadFile(name));
}

TEST(MonthlyReport, LineCountReaching54EndsThePageWithTwelveEmptyLines) {
  ScenarioProgram p;
  p.Prepare();
  State& s = p.state();
  SetAccount(s, 1, "Groceries ", "EV", 300);
  s.AccountCount = 1;
  s.ExpendableAmount = 250;
  s.MonthlyIncome = 1500;
  std::vector<Entry> entries;
  for (int i = 1; i <= 47; ++i) {
    const int day = (i + 1) / 2;
    char date[8];
    std::snprintf(date, sizeof date, "05/%02d ", day);
    entries.push_back({static_cast<int16_t>(500 + day),
                       1,
                       {"00", std::to_string(2000 + i), date, "Store " + std::to_string(i),
                        "things", std::to_string(i), "1"}});
  }
  SetEntries(p, entries);
  p.Type("5");
  p.Press(Plain(key::kEnter));
  ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kReturned);
  const std::string out = p.PrinterOutput();
  EXPECT_EQ(out, HandLayout("monthly_page_break.txt"));
  EXPECT_EQ(out.find('\f'), std::string::npos);
}

// Header line 3 is centred by the formula of the layout, halves going to the even column.
TEST(MonthlyReport, HeaderNamesTheMonthAndTheStartDateForTheWorkingMonth) {
  struct Case {
    std::string working_date;
    int month;
    std::string line3;
  } cases[] = {
      {"03/20", 3, std::string(28, ' ') + "For March (as of 03/18)"},  // k 22: column 29
      {"05/02", 5, std::string(29, ' ') + "For May (as of 03/18)"},    // k 20: column 30
      {"07/02", 7, std::string(29, ' ') + "For July (as of 03/18)"},   // k 21: 29.5 -> 30
      {"06/15", 5, std::string(35, ' ') + "For May"},                  // k 7: 36.5 -> 36
      {"06/15", 9, std::string(33, ' ') + "For September"},            // k 13: 33.5 -> 34
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line3);
    ScenarioProgram p;
    p.Prepare();
    State& s = p.state();
    SetAccount(s, 1, "Groceries ", "EV", 300);
    s.AccountCount = 1;
    s.WorkingDate = c.working_date;
    s.StartDate = "03/18";
    const std::string date = (c.month < 10 ? "0" : "") + std::to_string(c.month) + "/02 ";
    SetEntries(
        p,
        {{static_cast<int16_t>(c.month * 100 + 2), 1, {"00", "1", date, "Shop", "x", "1", "1"}}});
    p.Type(std::to_string(c.month));
    p.Press(Plain(key::kEnter));
    p.Call([&] { MonthlyBudgetReport(p.program()); });
    const std::vector<std::string> lines = Lines(p.PrinterOutput());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], c.line3);
  }
}

// Each readiness check takes one typed key; Esc stops printing before the next line or block
// and leaves the page unfinished.
TEST(MonthlyReport, EscWhilePrintingStopsBeforeTheNextLineOrBlock) {
  struct Case {
    int keys_before_esc;
    size_t lines_printed;
  } cases[] = {
      {0, 0},   // the header's check: nothing printed
      {1, 7},   // the first entry's check: the header only
      {2, 8},   // the second entry's check
      {4, 10},  // the Groceries block's check: its three entry lines, no block
  };
  const std::string whole = HandLayout("monthly_march.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys_before_esc);
    ScenarioProgram p;
    SetUpMarch(p);
    p.Type("3");
    p.Press(Plain(key::kEnter));
    p.Type(std::string(c.keys_before_esc, 'x'));
    p.Press(Plain(key::kEsc));
    p.Type("zz");  // left for the caller: the report took no more keys
    ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kReturned);
    EXPECT_EQ(p.PrinterOutput(), FirstLines(whole, c.lines_printed));
    EXPECT_EQ(p.console().keys_left(), 2u);
  }
}

TEST(MonthlyReport, PrinterNotReadyShowsTheMessageAndStops) {
  ScenarioProgram p;
  SetUpMarch(p);
  fs::create_directory(p.dir() / "pursekep.prn");  // a destination that cannot be opened
  p.Type("3");
  p.Press(Plain(key::kEnter));
  ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kKeysRanOut);
  EXPECT_TRUE(p.Shows("PRINTER NOT READY!"));
  ASSERT_EQ(p.console().tones().size(), 1u);
  EXPECT_EQ(p.console().tones()[0].hz, 125);
  EXPECT_EQ(p.console().tones()[0].ticks, 10);

  // After the key the printer is asked again; still not ready: printing stops at once.
  ScenarioProgram q;
  SetUpMarch(q);
  fs::create_directory(q.dir() / "pursekep.prn");
  const Screen before = q.screen();
  q.Type("3");
  q.Press(Plain(key::kEnter));
  q.Press(Plain(key::kEnter));  // dismisses the message
  ASSERT_EQ(q.Call([&] { MonthlyBudgetReport(q.program()); }), Outcome::kReturned);
  EXPECT_EQ(q.console().tones().size(), 1u);
  EXPECT_TRUE(fs::is_empty(q.dir() / "pursekep.prn"));
  EXPECT_TRUE(SameCells(before, q.screen(), {23}));
}

TEST(MonthlyReport, PrinterReadyAgainAfterTheMessageGoesOnPrinting) {
  ScenarioProgram p;
  SetUpMarch(p);
  const fs::path printer = p.dir() / "pursekep.prn";
  fs::create_directory(printer);
  HookConsole console;
  // The user switches the printer on while the message waits for a key.
  console.before_key = [&] {
    if (p.Shows("PRINTER NOT READY!")) fs::remove(printer);
  };
  console.Type("3");
  console.Press({Plain(key::kEnter), Plain(key::kEnter)});
  ASSERT_EQ(CallHooked(p, console, MonthlyBudgetReport), Outcome::kReturned);
  EXPECT_EQ(console.tones().size(), 1u);
  EXPECT_EQ(p.PrinterOutput(), HandLayout("monthly_march.txt"));
}

TEST(MonthlyReport, MonthFieldTakesOneToTwelveWithOrWithoutLeadingZero) {
  ScenarioProgram p;
  SetUpMarch(p);
  p.Type("13");
  p.Press(Plain(key::kEnter));
  p.Press(Plain(key::kEnter));  // dismisses "Invalid Data Entry!"
  p.Press(Plain(key::kEnter));  // empty field
  p.Press(Plain(key::kEnter));
  p.Type("00");
  p.Press(Plain(key::kEnter));
  p.Press(Plain(key::kEnter));
  p.Type("03");
  p.Press(Plain(key::kEnter));
  ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kReturned);
  EXPECT_EQ(p.PrinterOutput(), HandLayout("monthly_march.txt"));
  EXPECT_EQ(p.console().keys_left(), 0u);
}

TEST(MonthlyReport, InvalidMonthShowsTheNoticeAndBlanksTheField) {
  ScenarioProgram p;
  SetUpMarch(p);
  p.Type("13");
  p.Press(Plain(key::kEnter));
  ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kKeysRanOut);
  EXPECT_EQ(p.Bytes(10, 32, 50), "Invalid Data Entry!");

  ScenarioProgram q;
  SetUpMarch(q);
  q.Type("13");
  q.Press({Plain(key::kEnter), Plain(key::kEnter)});
  ASSERT_EQ(q.Call([&] { MonthlyBudgetReport(q.program()); }), Outcome::kKeysRanOut);
  EXPECT_FALSE(q.Shows("Invalid Data Entry!"));
  EXPECT_EQ(q.Bytes(11, 48, 49), "  ");
  EXPECT_EQ(q.Attr(11, 48), q.state().BoxAttr[box_attr::kField]);
}

TEST(MonthlyReport, MonthWindowLayout) {
  ScenarioProgram p;
  SetUpMarch(p);
  ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_EQ(p.Bytes(11, 34, 49), "Report Month?   ");
  EXPECT_EQ(p.Attr(11, 34), s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kLabelBack]);
  EXPECT_EQ(p.Attr(11, 48), s.BoxAttr[box_attr::kField]);
  EXPECT_EQ(p.Attr(10, 31), s.BoxAttr[box_attr::kForm]);
  EXPECT_EQ(static_cast<unsigned char>(p.Bytes(10, 31, 31)[0]), 201);  // double-line corner
  EXPECT_EQ(static_cast<unsigned char>(p.Bytes(12, 51, 51)[0]), 188);
  EXPECT_NE(p.Bytes(23).find(" Enter Month ( 1 - 12 ) For Report "), std::string::npos);
}

TEST(Reports, PrintingNoticeShowsWhilePrinting) {
  struct Case {
    std::function<void(Program&)> report;
    std::string typed;
    int col;
    std::string notice;
    bool account_colours;
  } cases[] = {
      {MonthlyBudgetReport, "3", 33, " Printing Report ", false},
      {AccountReport, "1", 31, "   Printing Report   ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    ScenarioProgram p;
    SetUpMarch(p);
    HookConsole console;
    std::vector<std::string> seen;
    std::vector<int> attrs;
    console.on_key_waiting = [&] {
      seen.push_back(p.Bytes(11, c.col, c.col + static_cast<int>(c.notice.size()) - 1));
      attrs.push_back(p.Attr(11, c.col + 4));
    };
    console.Type(c.typed);
    console.Press(Plain(key::kEnter));
    ASSERT_EQ(CallHooked(p, console, c.report), Outcome::kReturned);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), c.notice);
    const State& s = p.state();
    EXPECT_EQ(attrs.front(), c.account_colours
                                 ? s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kLabelBack]
                                 : s.ColorA[color_a::kDesktop] + 16 * s.ColorB[color_b::kNormal]);
  }
}

TEST(MonthlyReport, NothingToReport) {
  {
    SCOPED_TRACE("empty index: no prompt");
    ScenarioProgram p;
    p.Prepare();
    p.state().DebitIndex.count = 0;
    ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kKeysRanOut);
    EXPECT_TRUE(p.Shows("NOTHING TO REPORT!"));
    EXPECT_FALSE(p.Shows("Report Month?"));
  }
  {
    SCOPED_TRACE("no entry in the month, July typed as 7");
    ScenarioProgram p;
    SetUpMarch(p);
    p.Type("7");
    p.Press(Plain(key::kEnter));
    ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kKeysRanOut);
    EXPECT_TRUE(p.Shows("NOTHING TO REPORT!"));

    ScenarioProgram q;
    SetUpMarch(q);
    const Screen before = q.screen();
    q.Type("7");
    q.Press({Plain(key::kEnter), Plain(key::kEnter)});
    ASSERT_EQ(q.Call([&] { MonthlyBudgetReport(q.program()); }), Outcome::kReturned);
    EXPECT_TRUE(SameCells(before, q.screen(), {23}));
    EXPECT_EQ(q.PrinterOutput(), "");
  }
  {
    SCOPED_TRACE("debits.dat missing");
    ScenarioProgram p;
    SetUpMarch(p);
    fs::remove(p.dir() / "debits.dat");
    ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kKeysRanOut);
    EXPECT_TRUE(p.Shows("DEBITS.DAT file does not exist!"));
    EXPECT_FALSE(p.Shows("Report Month?"));
  }
}

TEST(MonthlyReport, EscInTheMonthFieldPrintsNothing) {
  ScenarioProgram p;
  SetUpMarch(p);
  const Screen before = p.screen();
  p.Press(Plain(key::kEsc));
  ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kReturned);
  EXPECT_EQ(p.PrinterOutput(), "");
  EXPECT_TRUE(SameCells(before, p.screen(), {23}));
}

// ---- The account report ------------------------------------------------------------------

TEST(AccountReport, GroceriesMatchesTheHandLayout) {
  ScenarioProgram p;  // system date 06-15-2026
  SetUpMarch(p);
  p.state().WorkingDate = "03/20";  // the header shows the system date, not this
  const Screen before = p.screen();
  p.Type("1");
  p.Press(Plain(key::kEnter));
  ASSERT_EQ(p.Call([&] { AccountReport(p.program()); }), Outcome::kReturned);
  EXPECT_EQ(p.PrinterOutput(), HandLayout("account_groceries.txt"));
  EXPECT_TRUE(SameCells(before, p.screen(), {23}));
}

TEST(AccountReport, EntriesListedAndTotalPerAccount) {
  struct Case {
    std::string account;
    std::vector<std::string> entry_lines;  // the lines between header and closing lines
    std::string total_line;
  } cases[] = {
      // Transfers out ("****") and amounts added to the account are left out.
      {"7",
       {},
       std::string(35, ' ') + "TOTAL \"Savings\" ACCOUNT:" + std::string(5, ' ') + "    $0.00 "},
      // Expendable's own debits only: not the sub-accounts', not its transfer out.
      {"40",
       {"    03/12  ....  " + FitField("Corner Cafe", 25) + "  " + FitField("lunch", 18) +
        "     $15.00 "},
       std::string(35, ' ') + "TOTAL \"Expendable\" ACCOUNT:" + std::string(2, ' ') + "   $15.00 "},
      // A deleted account is accepted and printed like any other.
      {"4",
       {"    03/07  1004  " + FitField("Old Shop", 25) + "  " + FitField("old stuff", 18) +
        "      $9.99 "},
       std::string(35, ' ') + "TOTAL \"<Deleted>\" ACCOUNT:" + std::string(3, ' ') + "    $9.99 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    ScenarioProgram p;
    SetUpMarch(p);
    p.Type(c.account);
    p.Press(Plain(key::kEnter));
    ASSERT_EQ(p.Call([&] { AccountReport(p.program()); }), Outcome::kReturned);
    const std::vector<std::string> lines = Lines(p.PrinterOutput());
    ASSERT_EQ(lines.size(), 66u);
    const std::vector<std::string> entries(lines.begin() + 7,
                                           lines.begin() + 7 + c.entry_lines.size());
    EXPECT_EQ(entries, c.entry_lines);
    EXPECT_EQ(lines[7 + c.entry_lines.size()], std::string(64, ' ') + "---------");
    EXPECT_EQ(lines[8 + c.entry_lines.size()], c.total_line);
  }
}

TEST(AccountReport, AccountFieldRefusesNumbersOutsideTheAccounts) {
  ScenarioProgram p;
  SetUpMarch(p);  // seven accounts
  for (std::string typed : {"0", "8", "39", "41", ""}) {
    p.Type(typed);
    p.Press(Plain(key::kEnter));
    p.Press(Plain(key::kEnter));  // dismisses "Invalid Data Entry!"
  }
  p.Press(Plain(key::kEsc));
  const Screen before = p.screen();
  ASSERT_EQ(p.Call([&] { AccountReport(p.program()); }), Outcome::kReturned);
  EXPECT_EQ(p.console().keys_left(), 0u);
  EXPECT_EQ(p.PrinterOutput(), "");
  EXPECT_TRUE(SameCells(before, p.screen(), {23}));
}

TEST(AccountReport, PromptWindowAndPickList) {
  ScenarioProgram p;
  SetUpMarch(p);
  ASSERT_EQ(p.Call([&] { AccountReport(p.program()); }), Outcome::kKeysRanOut);
  EXPECT_EQ(p.Bytes(11, 32, 50), "Report Account? " + std::string(3, ' '));
  EXPECT_EQ(p.Attr(11, 49), p.state().BoxAttr[box_attr::kField]);
  EXPECT_NE(p.Bytes(23).find(" Enter Account Number For Report "), std::string::npos);
  // Seven accounts: the pick list starts at row 11 - 3.5 = 7.5, rounded to the even 8.
  EXPECT_EQ(p.Bytes(8, 6, 17), "[ Accounts ]");
  EXPECT_EQ(p.Bytes(9, 4, 19), "  1 - Groceries ");
  EXPECT_EQ(p.Bytes(12, 4, 19), "  4 - <Deleted> ");
  EXPECT_EQ(p.Bytes(16, 4, 19), " 40 - Expendable");
}

TEST(AccountReport, EscWhilePrintingAndPrinterNotReady) {
  {
    ScenarioProgram p;
    SetUpMarch(p);
    p.Type("1");
    p.Press(Plain(key::kEnter));
    p.Type("xx");
    p.Press(Plain(key::kEsc));  // the third check: before the second entry line
    ASSERT_EQ(p.Call([&] { AccountReport(p.program()); }), Outcome::kReturned);
    EXPECT_EQ(p.PrinterOutput(), FirstLines(HandLayout("account_groceries.txt"), 8));
  }
  {
    ScenarioProgram p;
    SetUpMarch(p);
    fs::create_directory(p.dir() / "pursekep.prn");
    p.Type("1");
    p.Press(Plain(key::kEnter));
    ASSERT_EQ(p.Call([&] { AccountReport(p.program()); }), Outcome::kKeysRanOut);
    EXPECT_TRUE(p.Shows("PRINTER NOT READY!"));

    ScenarioProgram q;
    SetUpMarch(q);
    fs::create_directory(q.dir() / "pursekep.prn");
    const Screen before = q.screen();
    q.Type("1");
    q.Press({Plain(key::kEnter), Plain(key::kEnter)});
    ASSERT_EQ(q.Call([&] { AccountReport(q.program()); }), Outcome::kReturned);
    EXPECT_TRUE(fs::is_empty(q.dir() / "pursekep.prn"));
    EXPECT_TRUE(SameCells(before, q.screen(), {23}));
  }
}

TEST(AccountReport, EntriesPastOnePageBreakTheirPage) {
  ScenarioProgram p;
  p.Prepare();
  State& s = p.state();
  SetAccount(s, 1, "Rent      ", "EF", 800);
  s.AccountCount = 1;
  std::vector<Entry> entries;
  for (int i = 1; i <= 48; ++i)
    entries.push_back({301, 1, {"00", "1", "03/01 ", "Landlord", "rent", "1", "1"}});
  SetEntries(p, entries);
  p.Type("1");
  p.Press(Plain(key::kEnter));
  ASSERT_EQ(p.Call([&] { AccountReport(p.program()); }), Outcome::kReturned);
  const std::vector<std::string> lines = Lines(p.PrinterOutput());
  ASSERT_EQ(lines.size(), 132u);
  EXPECT_EQ(lines[53].substr(0, 15), "    03/01  1   ");  // the 47th entry: line count 54
  for (int i = 54; i < 66; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[67].substr(67), "Page  2");
  EXPECT_EQ(lines[73].substr(0, 15), "    03/01  1   ");  // the 48th entry
  EXPECT_EQ(lines[75].substr(35, 21), "TOTAL \"Rent\" ACCOUNT:");
  EXPECT_EQ(lines[75].substr(64), "   $48.00 ");
}

// ---- The accounts pick list ----------------------------------------------------------------

TEST(AccountsPickList, BoxGeometryFollowsTheNumberOfAccounts) {
  struct Case {
    int count;
    int top, bottom;    // first box
    int second_bottom;  // 0: no second box
  } cases[] = {
      {3, 10, 15, 0},  // 11 - 1.5 = 9.5 rounds to the even 10
      {5, 8, 15, 0},   // 11 - 2.5 = 8.5 rounds to 8
      {20, 1, 23, 0}, {21, 1, 22, 4}, {39, 1, 22, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ScenarioProgram p;
    p.Prepare();
    State& s = p.state();
    s.AccountCount = static_cast<int16_t>(c.count);
    for (int i = 1; i <= c.count; ++i) s.Account(i).name = "Acct" + std::to_string(i) + "     ";
    for (int i = 1; i <= c.count; ++i) s.Account(i).name.resize(10, ' ');
    ShowAccountsPickList(p.program());
    EXPECT_EQ(static_cast<unsigned char>(p.Bytes(c.top, 3, 3)[0]), 201);
    EXPECT_EQ(static_cast<unsigned char>(p.Bytes(c.bottom, 21, 21)[0]), 188);
    EXPECT_EQ(p.Bytes(c.top, 6, 17), "[ Accounts ]");
    EXPECT_EQ(p.Bytes(c.top + 1, 4, 19), "  1 - Acct1     ");
    EXPECT_EQ(p.Attr(c.top + 1, 4),
              s.ColorB[color_b::kListLine] + 16 * s.ColorA[color_a::kHighlightBack]);
    if (c.second_bottom == 0) {
      EXPECT_EQ(p.Bytes(c.bottom - 1, 4, 19), " 40 - Expendable");
      EXPECT_EQ(p.Bytes(c.bottom - 2, 4, 19),
                (c.count < 10 ? "  " : " ") + std::to_string(c.count) + " - Acct" +
                    std::to_string(c.count) + std::string(c.count < 10 ? 5 : 4, ' '));
      EXPECT_EQ(p.Bytes(1, 60, 78), std::string(19, ' '));
    } else {
      EXPECT_EQ(p.Bytes(21, 4, 19), " 20 - Acct20    ");
      EXPECT_EQ(p.Bytes(1, 63, 74), "[ Accounts ]");
      EXPECT_EQ(p.Bytes(2, 61, 76), " 21 - Acct21    ");
      EXPECT_EQ(p.Bytes(c.second_bottom - 1, 61, 76), " 40 - Expendable");
      EXPECT_EQ(static_cast<unsigned char>(p.Bytes(c.second_bottom, 78, 78)[0]), 188);
    }
  }
}

// ---- The printer-readiness check -----------------------------------------------------------

TEST(PrinterReadiness, KeysAndPrinterDecideWhetherPrintingGoesOn) {
  {
    ScenarioProgram p;
    p.Type("q");
    EXPECT_TRUE(PrinterReady(p.program()));  // a key other than Esc is dropped
    EXPECT_EQ(p.console().keys_left(), 0u);
    p.Press(Plain(key::kEsc));
    EXPECT_FALSE(PrinterReady(p.program()));
    EXPECT_TRUE(p.console().tones().empty());
  }
  {
    // Not ready, and ready again by the time the message has been read.
    ScenarioProgram p;
    fs::create_directory(p.dir() / "pursekep.prn");
    p.Press(Plain(key::kEnter));
    bool ready = true;
    ASSERT_EQ(p.Call([&] { ready = PrinterReady(p.program()); }), Outcome::kReturned);
    EXPECT_FALSE(ready);
    fs::remove(p.dir() / "pursekep.prn");
    EXPECT_TRUE(PrinterReady(p.program()));
  }
}

// ---- The Reports menu ----------------------------------------------------------------------

TEST(ReportsMenu, LayoutAndHighlight) {
  ScenarioProgram p;
  SetUpMarch(p);
  ASSERT_EQ(p.Call([&] { ReportsMenu(p.program()); }), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_NE(p.Bytes(2).find(" Pursekeep Reports "), std::string::npos);
  EXPECT_NE(
      p.Bytes(23).find(std::string(" Use ") + char{24} + char{25} + " to Select Desired Report "),
      std::string::npos);
  EXPECT_EQ(p.Bytes(10, 27, 55), "  Monthly Budget Report      ");
  EXPECT_EQ(p.Bytes(11, 27, 55), "  Individual Account Report  ");
  EXPECT_EQ(p.Bytes(12, 27, 55), "  Return to Main Menu        ");
  EXPECT_EQ(static_cast<unsigned char>(p.Bytes(9, 25, 25)[0]), 201);
  EXPECT_EQ(static_cast<unsigned char>(p.Bytes(13, 57, 57)[0]), 188);
  EXPECT_EQ(p.Attr(10, 27), s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kHighlightBack]);
  EXPECT_EQ(p.Attr(11, 27), s.ColorA[color_a::kDesktop] + 16 * s.ColorB[color_b::kNormal]);
  EXPECT_EQ(p.Attr(6, 3), s.BoxAttr[box_attr::kWindow]);  // the blanked background
  EXPECT_EQ(p.screen().cursor_row(), 1);
  EXPECT_EQ(p.screen().cursor_col(), 1);
}

TEST(ReportsMenu, KeysMoveTheHighlightWithWrapAround) {
  struct Case {
    std::vector<Key> keys;
    int highlighted;  // item row - 9
  } cases[] = {
      {{}, 1},
      {{Extended(key::kDown)}, 2},
      {{Extended(key::kUp)}, 3},
      {{Extended(key::kDown), Extended(key::kDown), Extended(key::kDown)}, 1},
      {{Plain('P'), Plain('H')}, 1},  // the letters whose codes are Down and Up do not move it
      {{Plain('x'), Plain('Q')}, 1},  // other keys are ignored
  };
  for (const Case& c : cases) {
    ScenarioProgram p;
    SetUpMarch(p);
    for (Key k : c.keys) p.Press(k);
    ASSERT_EQ(p.Call([&] { ReportsMenu(p.program()); }), Outcome::kKeysRanOut);
    const State& s = p.state();
    for (int item = 1; item <= 3; ++item) {
      const int expected = item == c.highlighted
                               ? s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kHighlightBack]
                               : s.ColorA[color_a::kDesktop] + 16 * s.ColorB[color_b::kNormal];
      EXPECT_EQ(p.Attr(9 + item, 30), expected) << "item " << item;
    }
  }
}

TEST(ReportsMenu, LeavingGivesTheScreenBack) {
  for (Key k : {Plain(key::kEsc), Plain('r'), Extended(key::kUp)}) {
    ScenarioProgram p;
    SetUpMarch(p);
    const Screen before = p.screen();
    p.Press(k);
    if (k.code == key::kUp) p.Press(Plain(key::kEnter));  // Enter on "Return to Main Menu"
    ASSERT_EQ(p.Call([&] { ReportsMenu(p.program()); }), Outcome::kReturned);
    // Everything comes back but the title and footer lines, drawn before the screen was saved.
    EXPECT_TRUE(SameCells(before, p.screen(), {2, 23}));
    EXPECT_NE(p.Bytes(2).find(" Pursekeep Reports "), std::string::npos);
  }
}

TEST(ReportsMenu, AfterAReportReturnIsHighlighted) {
  for (const char* hot : {"m", "i"}) {
    ScenarioProgram p;
    SetUpMarch(p);
    p.Type(hot);
    p.Press(Plain(key::kEsc));  // leaves the report's prompt
    ASSERT_EQ(p.Call([&] { ReportsMenu(p.program()); }), Outcome::kKeysRanOut);
    const State& s = p.state();
    EXPECT_EQ(p.Attr(12, 30), s.ColorC[color_c::kBright] + 16 * s.ColorA[color_a::kHighlightBack])
        << hot;
    EXPECT_EQ(p.Attr(10, 30), s.ColorA[color_a::kDesktop] + 16 * s.ColorB[color_b::kNormal]) << hot;
    EXPECT_EQ(p.Attr(11, 30), s.ColorA[color_a::kDesktop] + 16 * s.ColorB[color_b::kNormal]) << hot;
  }
}

TEST(ReportsMenu, MonochromeBackgroundAndShadow) {
  ScenarioProgram p(ScenarioOptions{.colour = false});
  SetUpMarch(p);
  ASSERT_EQ(p.state().DisplayMode, 0);
  ASSERT_EQ(p.Call([&] { ReportsMenu(p.program()); }), Outcome::kKeysRanOut);
  const State& s = p.state();
  EXPECT_EQ(p.Bytes(5, 2, 79), std::string(78, static_cast<char>(176)));
  EXPECT_EQ(p.Attr(5, 2), s.ColorB[color_b::kShade] + 16 * s.ColorA[color_a::kDesktop]);
  EXPECT_EQ(p.Bytes(14, 23, 55), std::string(33, ' '));
  EXPECT_EQ(p.Attr(14, 23), s.ColorA[color_a::kDesktop] + 16 * s.ColorA[color_a::kDesktop]);
  EXPECT_EQ(p.Attr(10, 24), s.ColorA[color_a::kDesktop] + 16 * s.ColorA[color_a::kDesktop]);
  EXPECT_EQ(static_cast<unsigned char>(p.Bytes(14, 56, 56)[0]), 176);  // past the shadow
}

TEST(ReportsMenu, MonthlyReportFromTheMenu) {
  ScenarioProgram p;
  SetUpMarch(p);
  p.Type("m3");
  p.Press(Plain(key::kEnter));
  ASSERT_EQ(p.Call([&] { ReportsMenu(p.program()); }), Outcome::kKeysRanOut);
  EXPECT_EQ(p.PrinterOutput(), HandLayout("monthly_march.txt"));
  EXPECT_EQ(LineCount(p.PrinterOutput()), 66);
}

// ---- Honest printing -----------------------------------------------------------------------

// Keys the user types once the program shows a text (the scripted keys would be taken by the
// readiness check while the report prints).
struct AnswerWhenShown {
  ScenarioProgram& p;
  HookConsole& console;
  std::string text;
  Key answer;
  int times_shown = 0;
  void operator()() {
    if (!p.Shows(text)) return;
    ++times_shown;
    console.Press(answer);
  }
};

// A report the destination did not take whole is not printed: the tone and "PRINTER NOT
// READY!" after the report, as for a printer that is off, and the footer names no file.
TEST(MonthlyReport, FailedPrintCommandCountsAsPrinted) {
  for (const char* command :
       {"|exit 3", "|cat >/dev/full", "|cat >/dev/null; echo 'lp: no such printer' >&2; exit 1",
        "|sleep 30"}) {
    SCOPED_TRACE(command);
    ScenarioProgram p({.printer = command});
    SetUpMarch(p);
    HookConsole console;
    AnswerWhenShown answer{p, console, "PRINTER NOT READY!", Plain(key::kEnter)};
    console.before_key = [&] { answer(); };
    console.Type("3");
    console.Press(Plain(key::kEnter));
    ASSERT_EQ(CallHooked(p, console, MonthlyBudgetReport), Outcome::kReturned);
    EXPECT_EQ(answer.times_shown, 1);
    ASSERT_EQ(console.tones().size(), 1u);
    EXPECT_EQ(console.tones()[0].hz, 125);
    EXPECT_NE(p.Bytes(23).find(" to Select Desired Function "), std::string::npos);
    EXPECT_TRUE(p.HasFile(kPrinterLogName));
  }
}

TEST(MonthlyReport, PrintCommandThatSucceedsSaysNothing) {
  ScenarioProgram p({.printer = "|cat >/dev/null"});
  SetUpMarch(p);
  p.Type("3");
  p.Press(Plain(key::kEnter));
  ASSERT_EQ(p.Call([&] { MonthlyBudgetReport(p.program()); }), Outcome::kReturned);
  EXPECT_TRUE(p.console().tones().empty());
  EXPECT_NE(p.Bytes(23).find(" to Select Desired Function "), std::string::npos);  // no file
  EXPECT_NE(p.ReadFile(kPrinterLogName).find("--- ended with status 0"), std::string::npos);
}

// A destination that is one of the folder's own files is not ready, whatever the file: a data
// file, the import queue (whose entries the forms would lose as damaged) or the payee rules.
TEST(AccountReport, PrinterDestinationThatIsOneOfTheFoldersFilesIsNotReady) {
  for (const char* own : {"debits.dat", "pursekep.que", "PURSEKEP.RUL"}) {
    SCOPED_TRACE(own);
    ScenarioProgram p({.printer = own});
    SetUpMarch(p);
    if (!fs::exists(p.dir() / own)) p.WriteFile(own, "kept as it is\r\n");
    const std::string before = p.ReadFile(own);
    HookConsole console;
    AnswerWhenShown answer{p, console, "PRINTER NOT READY!", Plain(key::kEnter)};
    console.before_key = [&] { answer(); };
    console.Type("1");
    console.Press(Plain(key::kEnter));
    ASSERT_EQ(CallHooked(p, console, AccountReport), Outcome::kReturned);
    EXPECT_EQ(answer.times_shown, 1);  // asked again after the key: still not ready, it stops
    EXPECT_EQ(p.ReadFile(own), before);
  }
}

// The footer names the file the report went to until the next key of the Reports menu.
TEST(ReportsMenu, ReportToAFileNamesTheFileUntilTheNextKey) {
  ScenarioProgram p;
  SetUpMarch(p);
  HookConsole console;
  std::string footer;
  console.before_key = [&] {
    if (footer.empty() && p.Shows(" Report added to ")) {
      footer = p.Row(23);
      console.Press(Extended(key::kUp));
    }
  };
  console.Type("m3");
  console.Press(Plain(key::kEnter));
  ASSERT_EQ(CallHooked(p, console, ReportsMenu), Outcome::kKeysRanOut);
  EXPECT_NE(footer.find(" Report added to "), std::string::npos) << footer;
  EXPECT_NE(footer.find("/pursekep.prn "), std::string::npos) << footer;
  EXPECT_NE(p.Bytes(23).find(" to Select Desired Function "), std::string::npos) << p.Row(23);
}

}  // namespace
}  // namespace pk::test
