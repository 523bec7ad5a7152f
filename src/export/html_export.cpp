#include "export/html_export.h"

#include <map>
#include <set>

#include "basic/text.h"
#include "export/html_parts.h"
#include "export/html_year.h"
#include "export/text_out.h"

namespace pk {

using namespace html;

namespace {

// An account as the years page follows it: by number and name, so that a number given to
// another account (renamed, or freed and reused) is not taken for the same account.
struct AccountKey {
  int number;
  std::string name;  // as shown, in capitals for matching
  auto operator<=>(const AccountKey&) const = default;
};

struct YearRow {
  const KeptYear* kept;
  YearFigures figures;
};

std::string YearLabel(const KeptYear& y) {
  return y.closed ? "year-end set \"" + y.source + "\"" : y.source;
}

std::string Summary(const std::vector<YearRow>& rows) {
  std::string h =
      "<section>\n<h2>The years side by side</h2>\n<div class=\"scroll\"><table class=\"wide\">\n"
      "<thead><tr><th>Year</th><th class=\"n\">Months begun</th><th class=\"n\">Income "
      "received</th><th class=\"n\">Spent</th><th class=\"n\">Left to Expendable</th>"
      "<th class=\"n\">Balances at year end</th><th class=\"n\">of which Expendable</th>"
      "</tr></thead>\n<tbody>\n";
  for (const YearRow& row : rows) {
    const State& s = row.kept->folder.state;
    const YearFigures& f = row.figures;
    int64_t received = 0, spent = 0, balances = CentsOf(s.ExpendableBalance);
    for (int i = 1; i <= kIncomeSlots; ++i) received += Sum(f.received[i]);
    for (int a = 1; a <= kAccountSlots; ++a) spent += Sum(f.spent[a]);
    for (int a = 1; a < kExpendable; ++a) balances += CentsOf(s.Account(a).balance);
    const int64_t left = static_cast<int64_t>(f.months_begun) * CentsOf(s.ExpendableAmount) +
                         Sum(f.expendable_notes);
    const std::string y = std::to_string(row.kept->year);
    h += "<tr><td><a href=\"#year-" + y + "\">" + y + "</a>" +
         (row.kept->closed ? "" : " <span class=\"key\">(so far)</span>") +
         "</td><td class=\"n\">" + std::to_string(f.months_begun) + "</td>" + MoneyCell(received) +
         MoneyCell(spent, false) + MoneyCell(left) + MoneyCell(balances) +
         MoneyCell(CentsOf(s.ExpendableBalance)) + "</tr>\n";
  }
  return h +
         "</tbody>\n</table></div>\n<p class=\"key\">Left to Expendable: its monthly amount for "
         "each month begun, with each deposit's surplus or shortfall. Balances at year end: "
         "every account and Expendable as the year's $account.bal holds them (for the year "
         "not yet over, as they stand).</p>\n</section>\n";
}

std::string AccountsOverTheYears(const std::vector<YearRow>& rows) {
  // Each account once, in the order of its number, with the years it appears in.
  std::map<AccountKey, std::string> shown_name;
  std::map<int, std::set<std::string>> names_of_number;
  std::map<std::string, std::set<int>> numbers_of_name;
  for (const YearRow& row : rows) {
    const State& s = row.kept->folder.state;
    std::vector<int> accounts = ShownAccounts(s, row.figures);
    accounts.push_back(kExpendable);
    for (const int a : accounts) {
      const std::string name = AccountLabel(s, a);
      shown_name.emplace(AccountKey{a, ToUpper(name)}, name);
      names_of_number[a].insert(ToUpper(name));
      numbers_of_name[ToUpper(name)].insert(a);
    }
  }
  std::vector<std::string> slots;
  for (const YearRow& row : rows) slots.push_back(std::to_string(row.kept->year));
  const Grid grid(slots);
  std::string h =
      "<section>\n<h2>Spending by account, year by year</h2>\n<p class=\"key\"><span "
      "class=\"spent\"></span>spent<span class=\"over\"></span>spent beyond the yearly budget"
      "<span class=\"budget\"></span>yearly budget (the monthly budget of the year's "
      "configuration for each month begun)</p>\n";
  for (const auto& [key, name] : shown_name) {
    std::vector<int64_t> spent(rows.size(), 0), budget(rows.size(), 0);
    std::vector<bool> present(rows.size(), false);
    for (size_t i = 0; i < rows.size(); ++i) {
      const State& s = rows[i].kept->folder.state;
      if (ToUpper(AccountLabel(s, key.number)) != key.name) continue;
      present[i] = true;
      spent[i] = Sum(rows[i].figures.spent[key.number]);
      if (key.number == kExpendable) spent[i] = Sum(rows[i].figures.expendable_spent);
      budget[i] = MonthlyBudgetCents(s, key.number) * rows[i].figures.months_begun;
    }
    h += "<div class=\"account\">\n<h3>" + std::to_string(key.number) + " " + Escape(name) +
         "</h3>\n";
    // A number that named another account, or a name under another number, is said so.
    for (const std::string& other : names_of_number[key.number])
      if (other != key.name) {
        std::string years;
        for (const YearRow& row : rows)
          if (ToUpper(AccountLabel(row.kept->folder.state, key.number)) == other)
            years += (years.empty() ? "" : ", ") + std::to_string(row.kept->year);
        h += "<p class=\"note\">Number " + std::to_string(key.number) + " is another account in " +
             years + " (" + Escape(shown_name.at(AccountKey{key.number, other})) +
             "): not counted here.</p>\n";
      }
    for (const int number : numbers_of_name[key.name])
      if (number != key.number)
        h += "<p class=\"note\">An account of this name is number " + std::to_string(number) +
             " in other years: shown apart.</p>\n";
    h +=
        grid.Chart(name + ": spent each year beside its yearly budget", {{spent, "spent", "spent"}},
                   key.number == kExpendable ? nullptr : &budget, &present, 115);
    h += "<table class=\"grid\">\n" + grid.TableHead("", "All") + "<tbody>\n" +
         grid.Row("Spent", spent, &present, Sum(spent));
    if (key.number != kExpendable) h += grid.Row("Budget", budget, &present, Sum(budget));
    h += "</tbody>\n</table>\n</div>\n";
  }
  return h + "</section>\n";
}

}  // namespace

std::string HtmlPage(const Ledger& ledger, int year) {
  const std::string y = std::to_string(year);
  std::string page = PageHead("Budget " + y) + "<h1>Budget " + y + "</h1>\n";
  YearSections(page, ledger, Figures(ledger), year, "year-" + y);
  page += PageEnd();
  return page;
}

std::string YearsPage(const std::vector<const KeptYear*>& years) {
  std::vector<YearRow> rows;
  rows.reserve(years.size());
  for (const KeptYear* y : years) rows.push_back({y, Figures(y->ledger)});
  const std::string span = years.size() == 1 ? std::to_string(years.front()->year)
                                             : std::to_string(years.front()->year) + "–" +
                                                   std::to_string(years.back()->year);
  std::string page = PageHead("Budgets " + span);
  size_t entries = 0;
  for (const KeptYear* y : years) entries += y->ledger.entries.size();
  page.reserve(64 * 1024 + 250 * entries);
  page += "<h1>Budgets " + span + "</h1>\n<p class=\"lead\">Every year kept: ";
  for (size_t i = 0; i < years.size(); ++i)
    page += (i ? ", " : "") + std::to_string(years[i]->year) + " (" + Escape(YearLabel(*years[i])) +
            ")";
  page += ".</p>\n" + Summary(rows) + AccountsOverTheYears(rows);
  for (const YearRow& row : rows) {
    const std::string label = std::to_string(row.kept->year);
    page += "<h2 class=\"year\">" + label + "</h2>\n";
    YearSections(page, row.kept->ledger, row.figures, row.kept->year, "year-" + label);
  }
  page += PageEnd();
  return page;
}

}  // namespace pk
