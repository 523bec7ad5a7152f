// A month kept through the budget program's own screens, then exported: the records the
// program writes (month begun, checks, a surplus and a shortfall deposit, a transfer) explain
// every balance, so the journal needs no adjustment, and the envelopes end at $account.bal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "export/export_options.h"
#include "export/exporter.h"
#include "scenarios/balances/balances_household.h"
#include "support/tool_run.h"
#include "support/utilities_fixture.h"

namespace pk::test {
namespace {

// The rows of an RFC 4180 text, each a list of fields.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
      rows.back().back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      rows.back().emplace_back();
    } else if (!quoted && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      if (i + 1 < text.size()) rows.emplace_back(1);
    } else {
      rows.back().back() += c;
    }
  }
  return rows;
}

// What a spreadsheet's SUMIF over the amount column gives for the rows whose column `column`
// is `value`, in cents: positive and negative amounts apart.
std::pair<int64_t, int64_t> SumIf(const std::vector<std::vector<std::string>>& rows,
                                  const std::string& column, const std::string& value) {
  const auto& header = rows.at(0);
  const auto at = [&](const std::string& name) {
    return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  const size_t amount = at("Amount"), counts = at(column);
  int64_t in = 0, out = 0;
  for (size_t r = 1; r < rows.size(); ++r) {
    if (counts >= rows[r].size() || rows[r][counts] != value) continue;
    const int64_t cents = std::llround(std::stod(rows[r][amount]) * 100);
    (cents > 0 ? in : out) += cents;
  }
  return {in, out};
}

std::string Export(const ScenarioProgram& p, ExportFormat format) {
  ExportOptions options;
  options.format = format;
  options.folder = p.dir().string();
  options.year = 2026;
  return MakeExport(options).text;
}

// March 2026 kept through the program's screens.
void KeepMarch(ScenarioProgram& p) {
  // Salary 2000 a month; Rent 800 (EF) and Food 50 a week (EW): Expendable gets 983.33.
  p.Type("u");
  p.Press({kEnterKey, kEnterKey});
  Retype(p, "Salary");
  p.Press({kEnterKey, kEnterKey});
  p.Type("IM");
  p.Press({kEnterKey, kEnterKey});
  Retype(p, "2000");
  p.Press({kEnterKey, kEnterKey});
  p.Press({kEnterKey, kEnterKey});
  Retype(p, "Rent");
  p.Press(kDownKey);
  p.Type("Food");
  p.Press({kEnterKey, kEnterKey});
  p.Type("EF");
  p.Press(kDownKey);
  p.Type("EW");
  p.Press({kEnterKey, kEnterKey});
  Retype(p, "800");
  p.Press(kDownKey);
  Retype(p, "50");
  p.Press({kEnterKey, kEnterKey, kEscKey});
  p.Type("abys");  // March begun
  p.Type("c");
  TypeEntry(p, {"101", "03/05", "Landlord", "March rent", "800", "1"});
  TypeEntry(p, {"", "03/06", "Cinema", "Film", "12.50", "40"});
  p.Press(kEscKey);
  p.Type("d");
  TypeEntry(p, {"03/07", "Acme", "Pay", "2100", "1"});  // 100 beyond the budget
  TypeEntry(p, {"03/21", "Acme", "Pay", "1950", "1"});  // 50 short of it
  p.Press(kEscKey);
  p.Type("a");
  TypeTransfer(p, "03/22", "25", "2", "1");
  p.Type("s");
  ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);
  ASSERT_TRUE(p.Shows("Checks & Debits Entry"));
}

TEST(ExportJourney, AMonthKeptInTheProgramNeedsNoAdjustment) {
  ScenarioProgram p({.date = "03-10-2026"});
  KeepMarch(p);
  EXPECT_EQ(FileLine(p, "$account.bal", 1), "25");
  EXPECT_EQ(FileLine(p, "$account.bal", 2), "191.67");
  EXPECT_EQ(FileLine(p, "$account.bal", 40), "1020.83");

  const std::string csv = Export(p, ExportFormat::kCsv);
  for (const char* row :
       {"month begun,2026-03-01,,<<<Begin March>>>,,0.00,,,,,no\r\n",
        "check/debit,2026-03-05,101,LANDLORD,MARCH RENT,-800.00,1,Rent,,,yes\r\n",
        "check/debit,2026-03-06,,CINEMA,FILM,-12.50,40,Expendable,,,yes\r\n",
        "deposit/credit,2026-03-07,,ACME,PAY,2100.00,1,Salary,,,yes\r\n",
        "surplus,2026-03-07,,\"Added to \"\"Expendable\"\"\"", ",100.00,40,Expendable,,,no\r\n",
        "shortfall,2026-03-21,", ",-50.00,40,Expendable,,,no\r\n", ",-25.00,2,Food,1,Rent,no\r\n"})
    EXPECT_NE(csv.find(row), std::string::npos) << row << "\n" << csv;
  // A spreadsheet's SUMIF over the rows that count gives the month's money in and out: the
  // two deposits and the two checks, not the surplus, the shortfall or the transfer.
  EXPECT_EQ(SumIf(CsvRows(csv), "Counts", "yes"), std::make_pair(int64_t{405000}, int64_t{-81250}))
      << csv;

  const std::string journal = Export(p, ExportFormat::kJournal);
  std::istringstream lines(journal);
  int checkpoints = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("    budget:adjustments", 0) != 0) continue;
    ++checkpoints;
    EXPECT_TRUE(line.ends_with(" $0.00")) << line;
  }
  EXPECT_EQ(checkpoints, 2);  // carried into March, and as they stand
  if (!HaveTool("hledger") || !HaveTool("ledger"))
    GTEST_SKIP() << "skipped: hledger or ledger is not installed";
  const auto path = p.dir().parent_path() / "month.journal";
  {
    std::ofstream out(path, std::ios::binary);
    out << journal;
  }
  const std::string file = "'" + path.string() + "'";
  EXPECT_EQ(RunTool("hledger -f " + file + " check --strict").status, 0);
  for (const std::string& command : {"hledger -f " + file + " bal --flat -N budget",
                                     "ledger -f " + file + " bal --flat budget"}) {
    const ToolRun run = RunTool(command);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(FlatBalances(run.out),
              (std::map<std::string, int64_t>{
                  {"budget:Rent", 2500}, {"budget:Food", 19167}, {"budget:Expendable", 102083}}))
        << command << "\n"
        << run.out;
  }
}

// The section of the page from `from` to the next account's heading.
std::string Section(const std::string& page, const std::string& from) {
  const size_t start = page.find(from);
  if (start == std::string::npos) return {};
  const size_t end = page.find("<h3>", start + from.size());
  return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Where the grid's columns stand, in per cent of the width: a table's <col> widths, and the
// month labels of a chart (in its 680-wide box).
std::vector<double> ColumnCentres(const std::string& table) {
  std::vector<double> widths;
  for (size_t at = table.find("<col style=\"width:"); at != std::string::npos;
       at = table.find("<col style=\"width:", at + 1))
    widths.push_back(std::stod(table.substr(at + 18)));
  std::vector<double> centres;
  double left = 0;
  for (const double w : widths) {
    centres.push_back(left + w / 2);
    left += w;
  }
  return centres;
}

// Every dollar of an account shows in its section: money moved in by a transfer beside its
// budget and its spending, the entries behind each month, and its largest payees; the income
// chart draws the budget only for the months begun; the month columns of each table stand
// under the chart's bars.
TEST(ExportJourney, ThePageShowsEveryDollarOfEachAccount) {
  ScenarioProgram p({.date = "03-10-2026"});
  KeepMarch(p);
  const std::string page = Export(p, ExportFormat::kHtml);
  const std::string rent = Section(page, "<h3>1 Rent");
  ASSERT_FALSE(rent.empty());
  // Budget 800 + moved in 25 - spent 800 = the balance of 25, as the monthly report gives it.
  for (const char* row :
       {"<tr><th>Balance</th><td class=\"n\">–</td><td class=\"n\">–</td><td class=\"n\">25</td>",
        "<tr><th>Budget</th><td class=\"n\">–</td><td class=\"n\">–</td><td class=\"n\">800</td>",
        "<tr><th>Moved in</th><td class=\"n\">0</td><td class=\"n\">0</td><td class=\"n\">25</td>",
        "<tr><th>Spent</th><td class=\"n\">0</td><td class=\"n\">0</td><td class=\"n\">800</td>"})
    EXPECT_NE(rent.find(row), std::string::npos) << row << "\n" << rent;
  const std::string food = Section(page, "<h3>2 Food");
  EXPECT_NE(food.find("<tr><th>Moved out</th><td class=\"n\">0</td><td class=\"n\">0</td>"
                      "<td class=\"n\">25</td>"),
            std::string::npos)
      << food;
  // The entries behind March, to be opened: the check and the transfer in.
  const size_t details = rent.find("<details");
  ASSERT_NE(details, std::string::npos) << rent;
  for (const char* entry :
       {"<summary>March: 2 entries, -$775.00</summary>",
        "<tr><td>2026-03-05</td><td>101</td><td>LANDLORD</td><td>MARCH RENT</td>"
        "<td class=\"n neg\">-$800.00</td></tr>",
        "<td>2026-03-22</td><td></td><td>Transfer to &quot;Rent&quot;</td><td>From "
        "&quot;Food&quot;</td><td class=\"n\">$25.00</td>"})
    EXPECT_NE(rent.find(entry, details), std::string::npos) << entry << "\n" << rent;
  EXPECT_NE(rent.find("Largest payees of 2026</caption>"), std::string::npos);
  EXPECT_NE(rent.find("<tr><td>LANDLORD</td><td class=\"n\">1</td><td class=\"n\">$800.00</td>"),
            std::string::npos);
  const std::string overall = page.substr(page.find("<h2>Largest payees of 2026</h2>"));
  EXPECT_LT(overall.find("LANDLORD"), overall.find("CINEMA"));

  // The income budgeted is drawn for March alone, the month begun.
  const std::string incomes = page.substr(page.find("<h2>Incomes</h2>"));
  EXPECT_NE(incomes.find("<title>Mar budget: $2,000.00</title>"), std::string::npos);
  for (const char* month : {"Jan", "Feb", "Apr", "Dec"})
    EXPECT_EQ(
        incomes.substr(0, incomes.find("</svg>")).find(std::string("<title>") + month + " budget"),
        std::string::npos)
        << month;

  // Each month's column of Rent's table is centred under its bars' slot.
  const std::vector<double> centres = ColumnCentres(rent);
  ASSERT_EQ(centres.size(), 14u) << rent;  // the label, twelve months, the total
  for (int m = 1; m <= 12; ++m) {
    static const char* const kMonth[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string label = std::string("\">") + kMonth[m - 1] + "</text>";
    const size_t at = rent.find(label);
    ASSERT_NE(at, std::string::npos) << label;
    const size_t x = rent.rfind("x=\"", at);
    EXPECT_NEAR(std::stod(rent.substr(x + 3)) / 680 * 100, centres[m], 0.1) << kMonth[m - 1];
  }
}

}  // namespace
}  // namespace pk::test
