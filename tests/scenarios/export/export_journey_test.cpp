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

const Key kF10Key = Extended(key::kF10);

void Fields(ScenarioProgram& p, std::initializer_list<std::string_view> texts, Key last) {
  size_t n = 0;
  for (std::string_view text : texts) {
    p.Type(text);
    p.Press(++n == texts.size() ? last : kEnterKey);
  }
}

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
  return MakeExport(options);
}

TEST(ExportJourney, AMonthKeptInTheProgramNeedsNoAdjustment) {
  ScenarioProgram p({.date = "03-10-2026"});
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
  Fields(p, {"101", "03/05", "Landlord", "March rent", "800", "1"}, kF10Key);
  Fields(p, {"", "03/06", "Cinema", "Film", "12.50", "40"}, kF10Key);
  p.Press(kEscKey);
  p.Type("d");
  Fields(p, {"03/07", "Acme", "Pay", "2100", "1"}, kF10Key);  // 100 beyond the budget
  Fields(p, {"03/21", "Acme", "Pay", "1950", "1"}, kF10Key);  // 50 short of it
  p.Press(kEscKey);
  p.Type("a");
  TypeTransfer(p, "03/22", "25", "2", "1");
  p.Type("s");
  ASSERT_EQ(p.Run(), Outcome::kKeysRanOut);
  ASSERT_TRUE(p.Shows("Checks & Debits Entry"));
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

}  // namespace
}  // namespace pk::test
