#include "export/html_year.h"

#include <algorithm>
#include <map>

#include "basic/dates.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/transaction_record.h"
#include "budget/model/report_figures.h"
#include "export/html_parts.h"
#include "export/text_out.h"

namespace pk::html {

namespace {

constexpr int kMonths = 12;
constexpr size_t kLargestPayees = 5;

const char* const kShortMonth[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

Grid MonthGrid() {
  return Grid(std::vector<std::string>(std::begin(kShortMonth), std::end(kShortMonth)));
}

// The place of month 1..12 (as the entries hold it, checked when read) in a row of months.
size_t MonthSlot(int month) {
  return static_cast<size_t>(month - 1);
}

Months Zero() {
  return Months(kMonths, 0);
}

bool Any(const Months& values) {
  return std::any_of(values.begin(), values.end(), [](int64_t v) { return v != 0; });
}

// What an entry does to `account`, in cents: the sign of its effect there.
int64_t EffectOn(const Entry& e, int account) {
  if (e.kind == EntryKind::kTransfer) return e.receiving == account ? -e.cents : e.cents;
  return e.cents;
}

// An account's entries of every month, in date order.
std::vector<const Entry*> Flat(const std::vector<std::vector<const Entry*>>& months) {
  std::vector<const Entry*> all;
  for (const auto& month : months) all.insert(all.end(), month.begin(), month.end());
  return all;
}

// The entries behind each month of an account, to be opened under its chart.
std::string EntriesBehind(const YearFigures& f, int account, int year) {
  const auto& months = f.entries[account];
  bool any = false;
  for (const auto& month : months) any = any || !month.empty();
  if (!any) return {};
  std::string out = "<details class=\"entries\"><summary>The entries behind each month</summary>\n";
  for (int m = 1; m <= kMonths; ++m) {
    const auto& list = months[MonthSlot(m)];
    if (list.empty()) continue;
    int64_t total = 0;
    for (const Entry* e : list) total += EffectOn(*e, account);
    out += "<details><summary>" + MonthName(m) + ": " + std::to_string(list.size()) +
           (list.size() == 1 ? " entry, " : " entries, ") + Dollars(total) +
           "</summary>\n<table class=\"entries\"><thead><tr><th>Date</th><th>ID No.</th>"
           "<th>Payee</th><th>Item</th><th class=\"n\">Amount</th></tr></thead>\n<tbody>\n";
    for (const Entry* e : list) {
      const std::string payee = Utf8(e->payee);
      out += "<tr><td>" + IsoDate(year, e->month, e->day) + "</td><td>" + Escape(Utf8(e->id)) +
             "</td><td>" + Escape(payee) + "</td><td>" + Escape(Utf8(e->item)) + "</td>" +
             MoneyCell(EffectOn(*e, account)) + "</tr>\n";
    }
    out += "</tbody></table>\n</details>\n";
  }
  return out + "</details>\n";
}

// The largest payees of the debits among `entries`: by money spent, then by name.
std::string LargestPayees(const std::vector<const Entry*>& entries, const std::string& caption) {
  struct Payee {
    std::string name;
    int count = 0;
    int64_t spent = 0;
  };
  std::map<std::string, Payee> payees;  // by the name in capitals, as the forms store it
  for (const Entry* e : entries) {
    if (e->kind != EntryKind::kDebit) continue;
    const std::string name = Utf8(TrimLeft(e->payee));
    Payee& p = payees[ToUpper(name)];
    if (p.name.empty()) p.name = name.empty() ? "(no payee)" : name;
    ++p.count;
    p.spent -= e->cents;
  }
  if (payees.empty()) return {};
  std::vector<Payee> ranked;
  for (auto& [key, p] : payees) ranked.push_back(std::move(p));
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Payee& a, const Payee& b) { return a.spent > b.spent; });
  if (ranked.size() > kLargestPayees) ranked.resize(kLargestPayees);
  std::string out = "<table class=\"payees\"><caption class=\"key\">" + Escape(caption) +
                    "</caption><thead><tr><th>Payee</th><th class=\"n\">Entries</th>"
                    "<th class=\"n\">Spent</th></tr></thead>\n<tbody>\n";
  for (const Payee& p : ranked)
    out += "<tr><td>" + Escape(p.name) + "</td><td class=\"n\">" + std::to_string(p.count) +
           "</td>" + MoneyCell(p.spent, false) + "</tr>\n";
  return out + "</tbody></table>\n";
}

// The balances the monthly budget report gives each begun month, worked out by its own
// figures from the month's records.
void MonthEndBalances(const BudgetFolder& folder, YearFigures& f) {
  const State& s = folder.state;
  for (int m = 1; m <= kMonths; ++m) {
    if (!f.begun[MonthSlot(m)]) continue;
    const auto range = MonthRange(s, m);
    if (!range) continue;
    std::vector<EntryAmount> amounts;
    for (int i = range->first; i <= range->second; ++i) {
      const auto r =
          TransactionRecord::Parse(BudgetFolder::Record(folder.debits, s.DebitIndex[i].record));
      amounts.push_back({r.id, static_cast<float>(NumericValue(r.amount))});
    }
    for (const AccountMonth& a :
         ComputeMonthlyFigures(s, range->first, range->second, amounts).accounts) {
      if (!a.total_shown || a.sub_account) continue;
      f.month_end[a.account][MonthSlot(m)] = CentsOf(a.balance);
      f.month_end_known[a.account][MonthSlot(m)] = true;
    }
  }
}

}  // namespace

YearFigures Figures(const Ledger& ledger) {
  YearFigures f;
  for (auto* table : {&f.spent, &f.moved_in, &f.moved_out, &f.carried, &f.month_end})
    for (Months& m : *table) m = Zero();
  for (auto* known : {&f.carried_known, &f.month_end_known})
    for (auto& months : *known) months.assign(kMonths, false);
  for (Months& m : f.received) m = Zero();
  for (auto& list : f.entries) list.resize(kMonths);
  f.expendable_spent = f.expendable_notes = Zero();
  f.begun.assign(kMonths, false);
  f.reached.assign(kMonths, false);
  int last = ledger.folder->state.CurrentMonth;
  for (const Entry& e : ledger.entries) last = std::max(last, e.month);
  for (int m = 1; m <= last && m <= kMonths; ++m) f.reached[MonthSlot(m)] = true;
  for (const Entry& e : ledger.entries) {
    const size_t m = MonthSlot(e.month);
    switch (e.kind) {
      case EntryKind::kDebit:
        f.spent[e.account][m] -= e.cents;
        f.entries[e.account][m].push_back(&e);
        if (e.charged == kExpendable) {
          f.expendable_spent[m] -= e.cents;
          if (e.account != kExpendable) f.entries[kExpendable][m].push_back(&e);
        }
        break;
      case EntryKind::kCredit:
        f.received[e.account][m] += e.cents;
        ++f.payments[e.account];
        break;
      case EntryKind::kTransfer:
        f.moved_out[e.account][m] -= e.cents;
        f.moved_in[e.receiving][m] -= e.cents;
        f.entries[e.account][m].push_back(&e);
        if (e.receiving != e.account) f.entries[e.receiving][m].push_back(&e);
        break;
      case EntryKind::kSurplus:
      case EntryKind::kShortfall:
      case EntryKind::kCorrection:
        f.expendable_notes[m] += e.cents;
        f.entries[kExpendable][m].push_back(&e);
        break;
      case EntryKind::kMonthBegun:
        if (!f.begun[m]) ++f.months_begun;
        f.begun[m] = true;
        for (auto& known : f.carried_known) known[m] = true;
        break;
      case EntryKind::kCarried:
        f.carried[e.account][m] += e.cents;
        f.carried_known[e.account][m] = true;
        break;
    }
  }
  MonthEndBalances(*ledger.folder, f);
  return f;
}

std::vector<int> ShownAccounts(const State& s, const YearFigures& f) {
  std::vector<int> accounts;
  for (int a = 1; a < kExpendable; ++a)
    if (!IsBlank(s.Account(a).name) && (!IsDeleted(s.Account(a).name) ||
                                        CentsOf(s.Account(a).balance) != 0 || Sum(f.spent[a]) != 0))
      accounts.push_back(a);
  return accounts;
}

void YearSections(std::string& h, const Ledger& ledger, const YearFigures& f, int year,
                  const std::string& id) {
  const State& s = ledger.folder->state;
  const Grid grid = MonthGrid();
  const std::string y = std::to_string(year);
  h.reserve(h.size() + 1024 + 200 * ledger.entries.size());
  h += "<p class=\"lead\" id=\"" + id + "\">" +
       (s.CurrentMonth > 0 ? "Begun month: " + MonthName(s.CurrentMonth) + ". "
                           : std::string("No month begun yet. ")) +
       "Monthly income as budgeted: " + Dollars(CentsOf(s.MonthlyIncome)) +
       "; left to the Expendable account each month: " + Dollars(CentsOf(s.ExpendableAmount)) +
       ".</p>\n";

  // The balances as they stand.
  h += "<section>\n<h2>Balances as they stand</h2>\n<div class=\"scroll\"><table "
       "class=\"wide\">\n<thead><tr><th>No.</th>"
       "<th>Account</th><th>Type</th><th class=\"n\">Monthly budget</th><th class=\"n\">Spent "
       "in " +
       y + "</th><th class=\"n\">Balance</th></tr></thead>\n<tbody>\n";
  const std::vector<int> accounts = ShownAccounts(s, f);
  int64_t total_budget = 0, total_spent = 0, total_balance = 0;
  auto balance_row = [&](int a, int64_t balance) {
    const int64_t budget = MonthlyBudgetCents(s, a), spent = Sum(f.spent[a]);
    total_budget += budget;
    total_spent += spent;
    total_balance += balance;
    h += "<tr><td>" + std::to_string(a) + "</td><td>" + Escape(AccountLabel(s, a)) + "</td><td>" +
         (a == kExpendable ? "" : Escape(Utf8(TrimRight(s.Account(a).type)))) + "</td>" +
         MoneyCell(budget) + MoneyCell(spent, false) + MoneyCell(balance) + "</tr>\n";
  };
  for (const int a : accounts) balance_row(a, CentsOf(s.Account(a).balance));
  balance_row(kExpendable, CentsOf(s.ExpendableBalance));
  h += "</tbody>\n<tfoot><tr><th></th><th>All accounts</th><td></td>" + MoneyCell(total_budget) +
       MoneyCell(total_spent, false) + MoneyCell(total_balance) +
       "</tr></tfoot>\n</table></div>\n"
       "<p class=\"key\">Debits to the \"EX\" accounts are paid from the Expendable account; "
       "they are counted here under their own account.</p>\n</section>\n";

  // The incomes: what came in beside what was budgeted for each month begun.
  Months all_received = Zero(), planned = Zero();
  for (int i = 1; i <= kIncomeSlots; ++i)
    for (size_t m = 0; m < kMonths; ++m) all_received[m] += f.received[i][m];
  for (size_t m = 0; m < kMonths; ++m) planned[m] = f.begun[m] ? CentsOf(s.MonthlyIncome) : 0;
  h += "<section>\n<h2>Incomes</h2>\n";
  h += grid.Chart("Income received each month beside the monthly income budgeted",
                  {{all_received, "in", "received"}}, &planned, &f.begun, 150, false);
  h += "<table class=\"grid\">\n" + grid.TableHead("Income", y) + "<tbody>\n";
  for (int i = 1; i <= kIncomeSlots; ++i) {
    if (IsBlank(s.Income(i).name) && f.payments[i] == 0) continue;
    h += grid.Row(Escape(IncomeLabel(s, i)) + " <span class=\"key\">" +
                      Escape(Utf8(TrimRight(s.Income(i).type))) + " " +
                      Dollars(CentsOf(s.Income(i).amount)) + "</span>",
                  f.received[i], &f.reached, Sum(f.received[i]));
  }
  h += "</tbody>\n<tfoot>" + grid.Row("Received", all_received, &f.reached, Sum(all_received)) +
       grid.Row("Budgeted", planned, &f.begun, Sum(planned)) + "</tfoot>\n</table>\n";
  h += "<p class=\"key\"><span class=\"in\"></span>received<span class=\"budget\"></span>"
       "monthly income budgeted (" +
       Dollars(CentsOf(s.MonthlyIncome)) + ", months begun)</p>\n</section>\n";

  // The Expendable account.
  Months came_in = Zero(), expendable_budget = Zero();
  for (size_t m = 0; m < kMonths; ++m) {
    expendable_budget[m] = f.begun[m] ? CentsOf(s.ExpendableAmount) : 0;
    came_in[m] = expendable_budget[m] + f.expendable_notes[m] + f.moved_in[kExpendable][m];
  }
  Months spent_and_moved = Zero();
  for (size_t m = 0; m < kMonths; ++m)
    spent_and_moved[m] = f.expendable_spent[m] + f.moved_out[kExpendable][m];
  h += "<section class=\"account\">\n<h2>The Expendable account</h2>\n"
       "<p class=\"lead\">What the income leaves over after the budgets, every surplus or "
       "shortfall of a deposit, and the spending of the Expendable sub-accounts. Balance now: " +
       Dollars(CentsOf(s.ExpendableBalance)) + ".</p>\n";
  h += grid.Chart("Expendable: what came in and what went out each month",
                  {{spent_and_moved, "spent", "went out"}, {came_in, "in", "came in"}}, nullptr,
                  nullptr);
  h += "<table class=\"grid\">\n" + grid.TableHead("", y) + "<tbody>\n";
  h += grid.Row("Carried in", f.carried[kExpendable], &f.carried_known[kExpendable], std::nullopt,
                true);
  h += grid.Row("Added at begin", expendable_budget, &f.begun, Sum(expendable_budget));
  h += grid.Row("Deposits beyond budget", f.expendable_notes, &f.reached, Sum(f.expendable_notes),
                true);
  h += grid.Row("Moved in", f.moved_in[kExpendable], &f.reached, Sum(f.moved_in[kExpendable]));
  h += grid.Row("Moved out", f.moved_out[kExpendable], &f.reached, Sum(f.moved_out[kExpendable]));
  h += grid.Row("Spent", f.expendable_spent, &f.reached, Sum(f.expendable_spent));
  h += grid.Row("Balance", f.month_end[kExpendable], &f.month_end_known[kExpendable], std::nullopt,
                true);
  h += "</tbody>\n</table>\n";
  h += EntriesBehind(f, kExpendable, year);
  h += LargestPayees(Flat(f.entries[kExpendable]),
                     "Largest payees of " + y + " charged to Expendable");
  h += "<p class=\"key\"><span class=\"spent\"></span>went out (spent, moved out)"
       "<span class=\"in\"></span>came in (added at begin, deposits beyond budget, moved "
       "in)</p>\n</section>\n";

  // Each account, month by month.
  h += "<section>\n<h2>Spending by account</h2>\n<p class=\"key\"><span class=\"spent\"></span>"
       "spent<span class=\"over\"></span>spent beyond the budget<span class=\"budget\"></span>"
       "monthly budget (months begun). Balance: at each begun month's end, as the monthly "
       "budget report gives it (carried in, budget and moved in, less moved out and "
       "spent).</p>\n";
  for (const int a : accounts) {
    const bool sub = IsExpendableSubAccount(s, a);
    const int64_t budget = MonthlyBudgetCents(s, a);
    Months budgets = Zero();
    for (size_t m = 0; m < kMonths; ++m) budgets[m] = f.begun[m] ? budget : 0;
    const std::string name = Escape(AccountLabel(s, a));
    h += "<div class=\"account\">\n<h3>" + std::to_string(a) + " " + name +
         " <span class=\"meta\">" + Escape(Utf8(TrimRight(s.Account(a).type))) + ", " +
         (sub ? std::string("paid from Expendable") : Dollars(budget) + " a month") + ", balance " +
         Dollars(CentsOf(s.Account(a).balance)) + "</span></h3>\n";
    h += grid.Chart(AccountLabel(s, a) + ": spent each month beside its monthly budget",
                    {{f.spent[a], "spent", "spent"}}, sub ? nullptr : &budgets, &f.begun, 115);
    h += "<table class=\"grid\">\n" + grid.TableHead("", y) + "<tbody>\n";
    if (!sub)
      h += grid.Row("Carried in", f.carried[a], &f.carried_known[a], std::nullopt, true) +
           grid.Row("Budget", budgets, &f.begun, Sum(budgets));
    if (Any(f.moved_in[a]))
      h += grid.Row("Moved in", f.moved_in[a], &f.reached, Sum(f.moved_in[a]));
    if (Any(f.moved_out[a]))
      h += grid.Row("Moved out", f.moved_out[a], &f.reached, Sum(f.moved_out[a]));
    h += grid.Row("Spent", f.spent[a], &f.reached, Sum(f.spent[a]));
    if (!sub) h += grid.Row("Balance", f.month_end[a], &f.month_end_known[a], std::nullopt, true);
    h += "</tbody>\n</table>\n";
    h += EntriesBehind(f, a, year);
    std::vector<const Entry*> own;  // the debits posted to the account itself
    for (const Entry* e : Flat(f.entries[a]))
      if (e->account == a) own.push_back(e);
    h += LargestPayees(own, "Largest payees of " + y);
    h += "</div>\n";
  }
  h += "</section>\n";
  std::vector<const Entry*> all;
  all.reserve(ledger.entries.size());
  for (const Entry& e : ledger.entries) all.push_back(&e);
  const std::string overall = LargestPayees(all, "By money spent, over every account");
  if (!overall.empty())
    h += "<section>\n<h2>Largest payees of " + y + "</h2>\n" + overall + "</section>\n";
}

}  // namespace pk::html
