#include <gtest/gtest.h>

#include <fstream>

#include "export/budget_folder.h"
#include "export/csv_export.h"
#include "export/entries.h"
#include "export/html_export.h"
#include "export/journal_export.h"
#include "export/text_out.h"
#include "export/years.h"
#include "platform/files.h"
#include "support/tool_run.h"
#include "unit/export/small_folder.h"

namespace pk {
namespace {

// The file access object ends with this function, while the tests go on using the folder it
// returns.
BudgetFolder Read(const SmallFolder& f) {
  Files files(f.t.dir);
  return ReadBudgetFolder(files);
}

TEST(ExportText, AmountsDatesAndNames) {
  struct Case {
    int64_t cents;
    const char* text;
  } amounts[] = {{0, "0.00"}, {5, "0.05"}, {-5, "-0.05"}, {123456, "1234.56"}, {-100, "-1.00"}};
  // The -5 case guards the sign: the whole part of -0.05 is 0, which carries no minus of its own.
  for (const Case& c : amounts) EXPECT_EQ(Decimal(c.cents), c.text) << c.cents;
  EXPECT_EQ(IsoDate(2026, 3, 5), "2026-03-05");
  EXPECT_EQ(IsoDate(2026, 2, 30), "2026-02-28");  // the date check lets any day to 31 through
  EXPECT_EQ(IsoDate(2028, 2, 30), "2028-02-29");
  EXPECT_EQ(IsoDate(2026, 4, 31), "2026-04-30");
  // The single DOS bytes become UTF-8 letters, and the tab, which could upset a column, becomes a
  // blank.
  EXPECT_EQ(Utf8("Caf\x82\t\xE1"), "Café ß");
}

TEST(ExportCsv, EveryLiveEntryOnceWithItsKindSignAndDateAndNoFormulaRuns) {
  SmallFolder f;
  const BudgetFolder folder = Read(f);
  EXPECT_EQ(
      EntriesCsv(ReadEntries(folder), 2026),
      "Kind,Date,ID No.,Payee or From,Item,Amount,Account,Account Name,To Account,"
      "To Account Name,Counts\r\n"
      "month begun,2026-01-01,,<<<Begin January>>>,,0.00,,,,,no\r\n"
      "carried balance,2026-01-01,,<Previous Month Balance>,Rent Account,100.00,1,Rent,,"
      ",no\r\n"
      "carried balance,2026-01-01,,<Previous Month Balance>,Expendable Account,-25.50,40,"
      "Expendable,,,no\r\n"
      "check/debit,2026-01-03,1041,Oakwood,January rent,-500.00,1,Rent,,,yes\r\n"
      "check/debit,2026-01-05,,\"Joe's \"\"Diner\"\"\",Lunch,-12.50,4,Dining,,,yes\r\n"
      "deposit/credit,2026-01-15,,ACME Corp,Pay,1100.00,1,Salary,,,yes\r\n"
      "deposit/credit,2026-01-15,,Restaurant tips,Tips,40.00,2,Tips,,,yes\r\n"
      "surplus,2026-01-15,,\"Added to \"\"Expendable\"\"\",\"From \"\"Tips\"\"\",40.00,40,"
      "Expendable,,,no\r\n"
      "shortfall,2026-01-15,,\"\"\"Salary\"\" Deficit\",Debit,-100.00,40,Expendable,,,no\r\n"
      "transfer,2026-01-20,,\"Transfer to \"\"Café, Bar\"\"\",\"From \"\"Food\"\"\","
      "-25.00,2,Food,6,\"Café, Bar\",no\r\n"
      "month begun,2026-02-01,,<<<Begin February>>>,,0.00,,,,,no\r\n"
      "carried balance,2026-02-01,,<Previous Month Balance>,Rent Account,100.00,1,Rent,,"
      ",no\r\n"
      "carried balance,2026-02-01,,<Previous Month Balance>,Food Account,280.00,2,Food,,"
      ",no\r\n"
      "carried balance,2026-02-01,,<Previous Month Balance>,Gas Account,86.67,3,Gas,,,no\r\n"
      "carried balance,2026-02-01,,<Previous Month Balance>,\"Café, Bar Account\",75.00,6,"
      "\"Café, Bar\",,,no\r\n"
      "carried balance,2026-02-01,,<Previous Month Balance>,Expendable Account,165.33,40,"
      "Expendable,,,no\r\n"
      "correction,2026-02-10,,Credit of 01/15,Credit Correction,-10.00,40,Expendable,,,no\r\n"
      "check/debit,2026-02-28,,\"'=HYPERLINK(\"\"x\"\")\",Gas station,-30.00,3,Gas,,,yes\r\n");
}

TEST(ExportCsv, BalancesOfTheNamedAccountsAndExpendable) {
  SmallFolder f;
  // The weekly 20.00 of Gas becomes 20 * 52 / 12 = 86.67 a month. Account 5 has no name and is
  // left out, and the numbering of the others does not close up. Expendable gets what the monthly
  // budgets leave of the income: 1200 - 936.67 = 263.33.
  EXPECT_EQ(BalancesCsv(Read(f)),
            "Account,Name,Type,Budget,Monthly Budget,Balance\r\n"
            "1,Rent,EF,500.00,500.00,600.00\r\n"
            "2,Food,EV,300.00,300.00,590.00\r\n"
            "3,Gas,EW,20.00,86.67,143.34\r\n"
            "4,Dining,EX,0.00,0.00,0.00\r\n"
            "6,\"Café, Bar\",EV,50.00,50.00,125.00\r\n"
            "40,Expendable,,,263.33,418.66\r\n");
}

// The balances $account.bal holds, as the envelopes of the journal are named.
const std::map<std::string, int64_t> kEnvelopes = {
    {"budget:Rent", 60000},      {"budget:Food", 59000},       {"budget:Gas", 14334},
    {"budget:Café, Bar", 12500}, {"budget:Expendable", 41866},
};

TEST(ExportJournal, AdjustsWhatTheRecordsDoNotExplainAndAssertsEachMonth) {
  SmallFolder f;
  const std::string journal = Journal(ReadEntries(Read(f)), 2026);
  // Food: 300 budgeted less the 25 moved out, but 280 carried into February and 590 at the
  // end: typed balances, adjusted where they show.
  EXPECT_NE(journal.find("2026-02-01 Balances carried into February\n"), std::string::npos);
  // 300 - 25 = 275, so 5.00 is needed to reach the 280.00 carried into February. The part after
  // "=" is a balance assertion, which the journal tools check for themselves.
  EXPECT_NE(journal.find("    budget:Food                                $5.00 = $280.00\n"),
            std::string::npos);
  // 280 + 300 = 580, so 10.00 is needed to reach the final 590.00.
  EXPECT_NE(journal.find("    budget:Food                               $10.00 = $590.00\n"),
            std::string::npos);
  // Every transaction must sum to zero, so each adjustment has a counterpart of the opposite sign
  // in an account of its own.
  EXPECT_NE(journal.find("    budget:adjustments                        $-5.00\n"),
            std::string::npos);
  EXPECT_NE(journal.find("    budget:adjustments                       $-10.00\n"),
            std::string::npos);
  // A debit to an "EX" account is paid from the Expendable envelope.
  EXPECT_NE(journal.find("    expenses:Dining                           $12.50\n"
                         "    budget:Expendable                        $-12.50\n"),
            std::string::npos);
  // The check number goes in parentheses between date and payee, where both tools expect a
  // transaction code.
  EXPECT_NE(journal.find("2026-01-03 (1041) Oakwood\n"), std::string::npos);
}

TEST(ExportJournal, HledgerAndLedgerReadItAndTheEnvelopesEndAtTheBalances) {
  if (!HaveTool("hledger") || !HaveTool("ledger"))
    GTEST_SKIP() << "skipped: hledger or ledger is not installed";
  SmallFolder f;
  // Named after the test's own folder, and placed next to it so that the budget folder gains no
  // file.
  const auto path = f.t.dir.parent_path() / (f.t.dir.filename().string() + ".journal");
  {
    std::ofstream out(path, std::ios::binary);
    out << Journal(ReadEntries(Read(f)), 2026);
  }
  const std::string file = "'" + path.string() + "'";
  // The strict check also demands that every account and commodity used has been declared in the
  // journal.
  const ToolRun check = RunTool("hledger -f " + file + " check --strict");
  EXPECT_EQ(check.status, 0) << check.out;
  const ToolRun hledger = RunTool("hledger -f " + file + " bal --flat -N budget");
  EXPECT_EQ(hledger.status, 0) << hledger.out;
  const ToolRun ledger = RunTool("ledger -f " + file + " bal --flat --no-total budget");
  EXPECT_EQ(ledger.status, 0) << ledger.out;
  std::filesystem::remove(path);
  for (const auto* report : {&hledger.out, &ledger.out}) {
    auto balances = FlatBalances(*report);
    // The two adjustments together, in cents: -5.00 - 10.00 = -15.00.
    EXPECT_EQ(balances["budget:adjustments"], -1500) << *report;
    // Adjustments are not an envelope of the budget, so they are taken out before the rest is
    // compared as a whole.
    balances.erase("budget:adjustments");
    EXPECT_EQ(balances, kEnvelopes) << *report;  // Dining ends at 0, which neither shows
  }
}

TEST(ExportJournal, ABalanceAssertionThatFailsIsCaughtByBothTools) {
  if (!HaveTool("hledger") || !HaveTool("ledger"))
    GTEST_SKIP() << "skipped: hledger or ledger is not installed";
  SmallFolder f;
  std::string journal = Journal(ReadEntries(Read(f)), 2026);
  const std::string good = "= $590.00";
  // Only the asserted figure changes; the postings still add up to 590.00. If the text were not
  // found, replace would throw on the position and fail the test, so it cannot pass on an
  // unchanged journal.
  journal.replace(journal.find(good), good.size(), "= $591.00");
  const auto path = f.t.dir.parent_path() / (f.t.dir.filename().string() + ".bad.journal");
  {
    std::ofstream out(path, std::ios::binary);
    out << journal;
  }
  const std::string file = "'" + path.string() + "'";
  // A non-zero exit status is all that is asked, since the two tools word their errors
  // differently.
  EXPECT_NE(RunTool("hledger -f " + file + " check").status, 0);
  EXPECT_NE(RunTool("ledger -f " + file + " bal").status, 0);
  std::filesystem::remove(path);
}

TEST(ExportJournal, NamesThatWouldBreakTheJournalAreMadeSafe) {
  SmallFolder f;
  State& s = f.t.state();
  s.Account(1).name = FitField("(Car: Loan", 10);  // "(" would make a virtual posting
  s.Account(2).name = FitField("Expendable", 10);  // the journal's own account
  s.Account(3).name = FitField("Rent;  x", 10);    // a comment, and two blanks
  s.Account(6).name = FitField("Rent;  x", 10);    // the same name twice
  SaveConfig(f.t.program.files, f.t.program.state);
  const std::string journal = Journal(ReadEntries(Read(f)), 2026);
  for (const char* name : {"account budget:Car- Loan\n", "account budget:Expendable (2)\n",
                           "account budget:Rent, x (3)\n", "account budget:Rent, x (6)\n",
                           "account budget:Expendable\n"})
    EXPECT_NE(journal.find(name), std::string::npos) << name;
}

TEST(ExportHtml, OneWellFormedPageWithEveryAccountsFigures) {
  SmallFolder f;
  const std::string page = HtmlPage(ReadEntries(Read(f)), 2026);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  for (const char* fetch : {"src=", "href=", "url(", "@import", "<link"})  // nothing fetched
    EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
  // The last three cells are the monthly budget, the amount spent and the balance. Money moved
  // between envelopes is not spending: Café, Bar shows $0.00 although 25.00 came in. The 12.50 for
  // Dining counts as spent there and not under Expendable, which paid it. February shows only the
  // 30.00 for gas, without the correction of 10.00.
  for (const char* figure :
       {"<td>Rent</td><td>EF</td><td class=\"n\">$500.00</td><td class=\"n\">$500.00</td>"
        "<td class=\"n\">$600.00</td>",
        "<td>Café, Bar</td><td>EV</td><td class=\"n\">$50.00</td><td class=\"n\">$0.00</td>"
        "<td class=\"n\">$125.00</td>",
        "<td>Expendable</td><td></td><td class=\"n\">$263.33</td><td class=\"n\">$0.00</td>"
        "<td class=\"n\">$418.66</td>",
        "<td>Dining</td><td>EX</td><td class=\"n\">$0.00</td><td class=\"n\">$12.50</td>",
        "<title>Feb spent: $30.00</title>"})
    EXPECT_NE(page.find(figure), std::string::npos) << figure;
  // The skip comes after the text checks, so those run even where xmllint is missing.
  if (!HaveTool("xmllint")) GTEST_SKIP() << "skipped: xmllint is not installed";
  const auto path = f.t.dir.parent_path() / (f.t.dir.filename().string() + ".html");
  {
    std::ofstream out(path, std::ios::binary);
    out << page;
  }
  const ToolRun lint = RunTool("xmllint --noout '" + path.string() + "'");
  // The tool's output is already held in memory, so the file can go before the result is checked.
  std::filesystem::remove(path);
  EXPECT_EQ(lint.status, 0) << lint.out;
}

std::unique_ptr<KeptYear> Year(const SmallFolder& f, int year, bool closed) {
  auto kept = std::make_unique<KeptYear>();
  kept->year = year;
  kept->closed = closed;
  kept->source = closed ? "set" : "the working folder";
  kept->folder = Read(f);
  kept->ledger = ReadEntries(kept->folder);
  return kept;
}

// Account 3 is "Gas" in 2025 and "Car" in 2026: the years page shows two accounts, each
// with the year it has, and says so; the journal closes the one and opens the other.
TEST(ExportYears, ANumberGivenToAnotherAccountIsShownApartNotAddedUp) {
  SmallFolder gas, car;
  car.t.state().Account(3).name = FitField("Car", 10);
  SaveConfig(car.t.program.files, car.t.program.state);
  const auto first = Year(gas, 2025, true), second = Year(car, 2026, false);
  const std::string page = YearsPage({first.get(), second.get()});
  for (const char* text :
       {"<h3>3 Gas</h3>\n<p class=\"note\">Number 3 is another account in 2026 (Car): not "
        "counted here.</p>",
        "<h3>3 Car</h3>\n<p class=\"note\">Number 3 is another account in 2025 (Gas): not "
        "counted here.</p>",
        "<title>2025 spent: $30.00</title>", "<h2 class=\"year\">2025</h2>",
        "<h2 class=\"year\">2026</h2>"})
    EXPECT_NE(page.find(text), std::string::npos) << text;
  const std::string gas_chart = page.substr(page.find("<h3>3 Gas</h3>"));
  EXPECT_EQ(gas_chart.substr(0, gas_chart.find("</svg>")).find("2026 spent"), std::string::npos);

  // Gas closes at the end of 2025; Car opens in 2026 with what Gas closed with.
  const std::string journal = YearsJournal({first.get(), second.get()});
  const auto posting = [&](const std::string& after, const std::string& account,
                           const std::string& amount) {
    const size_t from = journal.find(after);
    const size_t at = journal.find("    " + account + " ", from);
    const size_t end = journal.find('\n', at);
    return from != std::string::npos && at != std::string::npos &&
           journal.substr(at, end - at).ends_with(" " + amount);
  };
  EXPECT_TRUE(posting("2025-12-31 Closing balances\n", "budget:Gas", "$-143.34 = $0.00"))
      << journal;
  EXPECT_TRUE(posting("2026-01-01 Opening balances\n", "budget:Car", "$143.34 = $143.34"))
      << journal;
}

}  // namespace
}  // namespace pk
