/*
 * Adds up a ledger's entries by month and lays the figures out as one XHTML string, with tables
 * and inline SVG bar charts. HtmlPage leads: Figures makes the monthly sums first, and the
 * sections then read them beside the folder's state, which supplies names, budgets and balances.
 * The sections append to one growing string, so the order of the code is the order of the page.
 * Amounts are added as integer cents and become text only in Dollars and WholeDollars. Text from
 * the folder must pass through Escape once, since the row helpers insert their labels as they
 * come.
 */
#include "export/html_export.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "basic/dates.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "export/text_out.h"

namespace pk {

namespace {

// Arrays by month are one longer than this, so that a month number is itself the index; the loops
// start at 1 and leave slot 0 alone.
constexpr int kMonths = 12;
using PerMonth = std::array<int64_t, kMonths + 1>;  // 1..12

const char* const kShortMonth[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Covers text and double-quoted attributes. Each input character is looked at once, so the
// ampersand of an entity just written is not escaped again; a second call on the result would turn
// "&amp;" into "&amp;amp;".
std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// "$1,450.00", "-$12.50".
std::string Dollars(int64_t cents) {
  // The sign is taken off before the digits are grouped, so that it can't be counted as a digit,
  // and is put back in front of the dollar sign.
  const std::string plain = Decimal(cents < 0 ? -cents : cents);
  const size_t point = plain.find('.');
  std::string whole = plain.substr(0, point);
  // Commas go in from the right, so one already placed does not shift the positions still to come:
  // "1234567" becomes "1234,567" at i = 4, then "1,234,567" at i = 1. Three digits or fewer start
  // at i <= 0 and get none.
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, ",");
  return (cents < 0 ? "-$" : "$") + whole + plain.substr(point);
}

// The class "n" aligns the figure to the right and "neg" colours it red. Columns of spending pass
// false, because a negative figure there means more came back than was spent.
std::string MoneyCell(int64_t cents, bool warn_negative = true) {
  const char* cls = warn_negative && cents < 0 ? "n neg" : "n";
  return std::string("<td class=\"") + cls + "\">" + Dollars(cents) + "</td>";
}

// Coordinates for the SVG, cut to one decimal, which is fine enough for a drawing 680 units wide
// and keeps the page small.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// What the year's entries add up to, month by month.
struct YearFigures {
  // Spending is held as a positive figure, the reverse of the sign in the entries. A debit to an
  // "EX" account is counted here under that account and again in expendable_spent, so the two must
  // not be added together.
  std::array<PerMonth, kAccountSlots + 1> spent{};  // debits by account (an "EX" one its own)
  std::array<bool, kMonths + 1> begun{};
  std::array<PerMonth, kIncomeSlots + 1> received{};
  std::array<int, kIncomeSlots + 1> payments{};
  PerMonth expendable_carried{}, expendable_notes{}, expendable_transfers{},
      expendable_spent{};  // spent: every debit charged to the Expendable balance
  // Tells a carried balance of zero from one that is not known: MonthRow shows a dash where this
  // is false.
  std::array<bool, kMonths + 1> carried_known{};
  std::array<bool, kMonths + 1> reached{};  // months up to the begun one or the last entry
};

YearFigures Figures(const Ledger& ledger) {
  YearFigures f;
  // The begun month counts as reached even without entries, and an entry dated past it extends the
  // range. With month 3 begun and a last entry in month 5, months 1 to 5 show figures, zeros
  // included, and 6 to 12 show dashes.
  int last = ledger.folder->state.CurrentMonth;
  for (const Entry& e : ledger.entries) last = std::max(last, e.month);
  for (int m = 1; m <= last && m <= kMonths; ++m) f.reached[m] = true;
  for (const Entry& e : ledger.entries) {
    const int m = e.month;
    switch (e.kind) {
      case EntryKind::kDebit:
        // Debits carry negative cents, so subtracting makes spending positive: an entry of -4500
        // adds 4500, and a positive one lowers the month's figure.
        f.spent[e.account][m] -= e.cents;
        if (e.charged == kExpendable) f.expendable_spent[m] -= e.cents;
        break;
      case EntryKind::kCredit:
        f.received[e.account][m] += e.cents;
        ++f.payments[e.account];
        break;
      case EntryKind::kTransfer:
        // The cents are signed from the side of e.account, and the receiving side gets the
        // opposite. With -5000 the Expendable balance loses 5000 as the account and gains 5000 as
        // the receiver; a transfer between two other accounts leaves the sum alone.
        if (e.account == kExpendable) f.expendable_transfers[m] += e.cents;
        if (e.receiving == kExpendable) f.expendable_transfers[m] -= e.cents;
        break;
      case EntryKind::kSurplus:
      case EntryKind::kShortfall:
      case EntryKind::kCorrection:
        f.expendable_notes[m] += e.cents;
        break;
      case EntryKind::kMonthBegun:
        f.begun[m] = true;
        // A begin marker is enough to make the carried balance known: if no carried entry for
        // Expendable follows, the month shows 0 and not a dash.
        f.carried_known[m] = true;
        break;
      case EntryKind::kCarried:
        if (e.account == kExpendable) f.expendable_carried[m] += e.cents;
        f.carried_known[m] = true;
        break;
    }
  }
  return f;
}

int64_t Sum(const PerMonth& values) {
  int64_t total = 0;
  for (int m = 1; m <= kMonths; ++m) total += values[m];
  return total;
}

// Whole dollars, for the month tables: "3,458", "-40".
std::string WholeDollars(int64_t cents) {
  // Rounds before the sign is looked at, so -40 cents gives "0" and never "-0". Halves go to the
  // even dollar: 250 cents become 2 and 350 become 4. Rounded cells may therefore not add up
  // exactly to their rounded total.
  const int64_t dollars = RoundHalfEven(static_cast<double>(cents) / 100.0);
  std::string whole = std::to_string(dollars < 0 ? -dollars : dollars);
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, ",");
  return (dollars < 0 ? "-" : "") + whole;
}

// A bar chart of twelve months: one or two bars a month and, where given, the month's budget
// as a line across its slot.
struct Series {
  // Borrowed, not owned: the array must outlive the call to Chart.
  const PerMonth* values;
  const char* css;  // bar class
  const char* label;
};

// The top of a chart's scale: the smallest 1, 2, 2.5 or 5 times a power of ten dollars that
// holds the largest figure, so that its half is a round figure too.
int64_t ScaleTop(int64_t cents) {
  // Starts at one dollar. For $3,458 (345800 cents) the steps of $1,000, $2,000 and $2,500 are too
  // small and $5,000 is taken, which puts the middle mark at $2,500. The bound on power keeps 5 *
  // power well within int64_t; a figure beyond the last step becomes its own top.
  for (int64_t power = 100; power < (int64_t{1} << 60) / 10; power *= 10)
    for (const int64_t step : {power, 2 * power, 5 * power / 2, 5 * power})
      if (step >= cents) return step;
  return cents;
}

// Without `budget` there are neither lines nor "over" bars. With `budget` but no `budget_months`,
// the line is drawn in every month that has a positive budget, yet no bar is marked as over. With
// both, lines and marking are limited to the months that are set.
std::string Chart(const std::string& title, const std::vector<Series>& series,
                  const PerMonth* budget, const std::array<bool, kMonths + 1>* budget_months,
                  double height = 150) {
  constexpr double kWidth = 680, kLeft = 62, kRight = 8, kTop = 10, kBottom = 22;
  const double kHeight = height;
  int64_t top = 0;
  for (const Series& s : series)
    for (int m = 1; m <= kMonths; ++m) top = std::max(top, (*s.values)[m]);
  if (budget)
    for (int m = 1; m <= kMonths; ++m) top = std::max(top, (*budget)[m]);
  // At least one dollar, so that a chart with no positive figure still has a scale and y() never
  // divides by zero.
  top = ScaleTop(std::max<int64_t>(top, 100));
  const double plot_h = kHeight - kTop - kBottom;
  const double slot = (kWidth - kLeft - kRight) / kMonths;
  // SVG counts y downwards, so larger amounts get smaller values. At height 150 the plot is 118
  // high: zero lies at 128, the top at 10 and half the top at 69. Negative cents are held at the
  // zero line.
  auto y = [&](int64_t cents) {
    return kTop + plot_h - plot_h * std::max<int64_t>(cents, 0) / top;
  };
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 " +
                    Number(kWidth) + " " + Number(kHeight) + "\" role=\"img\"><title>" +
                    Escape(title) + "</title>";
  svg += "<line class=\"axis\" x1=\"" + Number(kLeft) + "\" y1=\"" + Number(y(0)) + "\" x2=\"" +
         Number(kWidth - kRight) + "\" y2=\"" + Number(y(0)) + "\"/>";
  for (const int64_t mark : {top / 2, top}) {
    svg += "<line class=\"grid\" x1=\"" + Number(kLeft) + "\" y1=\"" + Number(y(mark)) +
           "\" x2=\"" + Number(kWidth - kRight) + "\" y2=\"" + Number(y(mark)) + "\"/>";
    svg += "<text class=\"scale\" x=\"" + Number(kLeft - 4) + "\" y=\"" + Number(y(mark) + 3) +
           "\">$" + WholeDollars(mark) + "</text>";
  }
  // The bars of a month share 70% of its slot, which leaves 15% free on either side. A slot is
  // about 50.8 wide, so one series gets a bar of about 35.6 and two get 17.8 each.
  const double bar = slot * 0.7 / static_cast<double>(series.size());
  for (int m = 1; m <= kMonths; ++m) {
    const double x0 = kLeft + slot * (m - 1);
    for (size_t k = 0; k < series.size(); ++k) {
      const int64_t v = (*series[k].values)[m];
      // A month whose figure is zero or negative gets no bar, since a rect can't have a negative
      // height; the table beside the chart still shows the figure.
      if (v <= 0) continue;
      // Only the first series is measured against the budget. The month must also be set in
      // budget_months, because a month not begun holds a budget of 0 and any spending in it would
      // count as over.
      const bool over =
          budget && budget_months && (*budget_months)[m] && v > (*budget)[m] && k == 0;
      svg += "<rect class=\"" + std::string(over ? "over" : series[k].css) + "\" x=\"" +
             Number(x0 + slot * 0.15 + bar * k) + "\" y=\"" + Number(y(v)) + "\" width=\"" +
             Number(bar) + "\" height=\"" + Number(y(0) - y(v)) + "\"><title>" + kShortMonth[m] +
             " " + series[k].label + ": " + Dollars(v) + "</title></rect>";
    }
    // Written after the bars because SVG paints in document order; the line would otherwise vanish
    // behind a bar that is taller than the budget.
    if (budget && (!budget_months || (*budget_months)[m]) && (*budget)[m] > 0)
      svg += "<line class=\"budget\" x1=\"" + Number(x0 + slot * 0.08) + "\" y1=\"" +
             Number(y((*budget)[m])) + "\" x2=\"" + Number(x0 + slot * 0.92) + "\" y2=\"" +
             Number(y((*budget)[m])) + "\"><title>" + kShortMonth[m] +
             " budget: " + Dollars((*budget)[m]) + "</title></line>";
    svg += "<text class=\"month\" x=\"" + Number(x0 + slot / 2) + "\" y=\"" + Number(kHeight - 6) +
           "\">" + kShortMonth[m] + "</text>";
  }
  return svg + "</svg>\n";
}

// Both texts go in unescaped, so a caller that passes a name from the folder must escape it first.
std::string MonthHeader(const std::string& first, const std::string& last) {
  std::string row = "<tr><th>" + first + "</th>";
  for (int m = 1; m <= kMonths; ++m)
    row += std::string("<th class=\"n\">") + kShortMonth[m] + "</th>";
  return row + "<th class=\"n\">" + last + "</th></tr>\n";
}

std::string WholeCell(int64_t cents, bool warn_negative) {
  const char* cls = warn_negative && cents < 0 ? "n neg" : "n";
  return std::string("<td class=\"") + cls + "\">" + WholeDollars(cents) + "</td>";
}

// A row of the month tables, in whole dollars; months not `shown` get a dash, and a row
// without a total (a balance carried in is no sum) an empty last cell.
std::string MonthRow(const std::string& label, const PerMonth& values,
                     const std::array<bool, kMonths + 1>* shown, std::optional<int64_t> total,
                     bool warn_negative = false) {
  // The label is taken as markup, because the income rows put a span behind the name; the caller
  // escapes the parts that come from the folder.
  std::string row = "<tr><th>" + label + "</th>";
  for (int m = 1; m <= kMonths; ++m)
    row += (shown && !(*shown)[m]) ? std::string("<td class=\"n\">–</td>")
                                   : WholeCell(values[m], warn_negative);
  return row + (total ? WholeCell(*total, warn_negative) : std::string("<td></td>")) + "</tr>\n";
}

// The class names here are the ones the functions above and HtmlPage write, so a rename must be
// made in both. The text goes unescaped into an XHTML style element and must stay free of "<" and
// "&". The body's 186mm is the width of A4, 210mm, less the two 12mm side margins.
const char* const kStyle = R"(
@page { margin: 14mm 12mm; }
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; font-size: 10pt;
       line-height: 1.35; color: #1d2733; background: #fff; max-width: 186mm; margin: 8mm auto; }
h1 { font-size: 18pt; margin: 0 0 2mm; }
h2 { font-size: 13pt; border-bottom: 1.5pt solid #345; padding-bottom: 1mm; margin: 7mm 0 3mm; }
h3 { font-size: 10.5pt; margin: 0 0 1mm; }
h3 .meta { font-weight: normal; color: #555; }
p.lead { color: #444; margin: 0 0 3mm; }
table { border-collapse: collapse; width: 100%; margin: 1mm 0 3mm; }
th, td { padding: 0.6mm 1.4mm; border-bottom: 0.5pt solid #d5dbe2; text-align: left;
         vertical-align: baseline; }
thead th, tr.head th { background: #eef2f6; }
tfoot td, tfoot th { font-weight: bold; border-top: 1pt solid #345; }
.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
.neg { color: #b3261e; }
table.months { font-size: 7.5pt; }
table.months th, table.months td { padding: 0.4mm 0.8mm; }
.account { break-inside: avoid; page-break-inside: avoid; margin: 0 0 4mm; }
section { margin: 0; }
svg.chart { width: 100%; height: auto; display: block; }
svg .axis { stroke: #345; stroke-width: 1; }
svg .grid { stroke: #d5dbe2; stroke-width: 0.8; stroke-dasharray: 3 3; }
svg .scale { font-size: 9px; text-anchor: end; fill: #555; }
svg .month { font-size: 10px; text-anchor: middle; fill: #333; }
svg .spent { fill: #4a78a8; }
svg .over { fill: #c0392b; }
svg .in { fill: #4f9a5b; }
svg .budget { stroke: #1d2733; stroke-width: 2.2; }
.key { font-size: 8pt; color: #444; }
.key span { display: inline-block; width: 3mm; height: 3mm; margin: 0 1mm 0 3mm;
            vertical-align: -0.4mm; }
.key .spent { background: #4a78a8; } .key .over { background: #c0392b; }
.key .in { background: #4f9a5b; } .key .budget { height: 0.8mm; background: #1d2733; }
@media print { body { margin: 0; max-width: none; } h2 { break-after: avoid; } }
)";

}  // namespace

std::string HtmlPage(const Ledger& ledger, int year) {
  const State& s = ledger.folder->state;
  const YearFigures f = Figures(ledger);
  const std::string y = std::to_string(year);
  std::string h;
  h.reserve(256 * 1024);
  h += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
       "<meta charset=\"utf-8\"/>\n<title>Budget " +
       y + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  h += "<h1>Budget " + y + "</h1>\n<p class=\"lead\">" +
       (s.CurrentMonth > 0 ? "Begun month: " + MonthName(s.CurrentMonth) + ". "
                           : std::string("No month begun yet. ")) +
       "Monthly income as budgeted: " + Dollars(CentsOf(s.MonthlyIncome)) +
       "; left to the Expendable account each month: " + Dollars(CentsOf(s.ExpendableAmount)) +
       ".</p>\n";

  // The balances as they stand.
  h += "<section>\n<h2>Balances as they stand</h2>\n<table>\n<thead><tr><th>No.</th>"
       "<th>Account</th><th>Type</th><th class=\"n\">Monthly budget</th><th class=\"n\">Spent "
       "in " +
       y + "</th><th class=\"n\">Balance</th></tr></thead>\n<tbody>\n";
  // Chosen once, for both the balance table and the charts by account, so the two list the same
  // accounts. A deleted account stays while it has a balance or net spending in the year, as the
  // totals would otherwise leave that money out. Expendable is not in the list and gets its own
  // row.
  std::vector<int> accounts;
  for (int a = 1; a < kExpendable; ++a)
    if (!IsBlank(s.AccountName[a]) &&
        (!IsDeleted(s.AccountName[a]) || CentsOf(s.Balance[a]) != 0 || Sum(f.spent[a]) != 0))
      accounts.push_back(a);
  int64_t total_budget = 0, total_spent = 0, total_balance = 0;
  // Writes a row and adds it to the totals in one go, so the footer may only be built after the
  // last call. The Expendable row shows just the debits entered under that account itself; using
  // expendable_spent here would count the "EX" accounts twice.
  auto balance_row = [&](int a, int64_t balance) {
    const int64_t budget = MonthlyBudgetCents(s, a), spent = Sum(f.spent[a]);
    total_budget += budget;
    total_spent += spent;
    total_balance += balance;
    h += "<tr><td>" + std::to_string(a) + "</td><td>" + Escape(AccountLabel(s, a)) + "</td><td>" +
         (a == kExpendable ? "" : Escape(Utf8(TrimRight(s.AccountType[a])))) + "</td>" +
         MoneyCell(budget) + MoneyCell(spent, false) + MoneyCell(balance) + "</tr>\n";
  };
  for (const int a : accounts) balance_row(a, CentsOf(s.Balance[a]));
  balance_row(kExpendable, CentsOf(s.ExpendableBalance));
  h += "</tbody>\n<tfoot><tr><th></th><th>All accounts</th><td></td>" + MoneyCell(total_budget) +
       MoneyCell(total_spent, false) + MoneyCell(total_balance) +
       "</tr></tfoot>\n</table>\n"
       "<p class=\"key\">Debits to the \"EX\" accounts are paid from the Expendable account; "
       "they are counted here under their own account.</p>\n</section>\n";

  // The incomes.
  h += "<section>\n<h2>Incomes</h2>\n<p class=\"key\">Received month by month, in whole "
       "dollars.</p>\n<table class=\"months\">\n<thead>" +
       MonthHeader("Income", y) + "</thead>\n<tbody>\n";
  PerMonth all_received{};
  for (int i = 1; i <= kIncomeSlots; ++i) {
    // The test is on the number of credits, not on their sum, so an unnamed income whose credits
    // cancel out is still listed. A skipped one has no credits, so all_received misses nothing.
    if (IsBlank(s.IncomeName[i]) && f.payments[i] == 0) continue;
    for (int m = 1; m <= kMonths; ++m) all_received[m] += f.received[i][m];
    h += MonthRow(Escape(IncomeLabel(s, i)) + " <span class=\"key\">" +
                      Escape(Utf8(TrimRight(s.IncomeType[i]))) + " " +
                      Dollars(CentsOf(s.IncomeAmount[i])) + "</span>",
                  f.received[i], &f.reached, Sum(f.received[i]));
  }
  h += "</tbody>\n<tfoot>" + MonthRow("Received", all_received, &f.reached, Sum(all_received)) +
       "</tfoot>\n</table>\n";
  // The same amount in all twelve months. Chart gets no budget_months for it, so the line runs
  // across the year and a month that brings in more than planned is not coloured as over.
  PerMonth planned{};
  for (int m = 1; m <= kMonths; ++m) planned[m] = CentsOf(s.MonthlyIncome);
  h += Chart("Income received each month beside the monthly income budgeted",
             {{&all_received, "in", "received"}}, &planned, nullptr);
  h += "<p class=\"key\"><span class=\"in\"></span>received<span class=\"budget\"></span>"
       "monthly income budgeted (" +
       Dollars(CentsOf(s.MonthlyIncome)) + ")</p>\n</section>\n";

  // The Expendable account.
  PerMonth came_in{}, expendable_budget{};
  for (int m = 1; m <= kMonths; ++m) {
    expendable_budget[m] = f.begun[m] ? CentsOf(s.ExpendableAmount) : 0;
    // The carried balance is left out, as it is not new money. With 20000 added at begin, a
    // surplus of 1500 and a transfer out of -5000, the month came to 16500. A negative result
    // draws no bar.
    came_in[m] = expendable_budget[m] + f.expendable_notes[m] + f.expendable_transfers[m];
  }
  h +=
      "<section class=\"account\">\n<h2>The Expendable account</h2>\n"
      "<p class=\"lead\">What the income leaves over after the budgets, every surplus or "
      "shortfall of a deposit, and the spending of the Expendable sub-accounts. Balance now: " +
      Dollars(CentsOf(s.ExpendableBalance)) + ".</p>\n<table class=\"months\">\n<thead>" +
      MonthHeader("", y) + "</thead>\n<tbody>\n" +
      MonthRow("Carried in", f.expendable_carried, &f.carried_known, std::nullopt, true) +
      MonthRow("Added at begin", expendable_budget, &f.begun, Sum(expendable_budget)) +
      MonthRow("Deposits beyond budget", f.expendable_notes, &f.reached, Sum(f.expendable_notes),
               true) +
      MonthRow("Transfers", f.expendable_transfers, &f.reached, Sum(f.expendable_transfers), true) +
      MonthRow("Spent", f.expendable_spent, &f.reached, Sum(f.expendable_spent)) +
      "</tbody>\n</table>\n" +
      Chart("Expendable: what came in and what was spent each month",
            {{&f.expendable_spent, "spent", "spent"}, {&came_in, "in", "came in"}}, nullptr,
            nullptr) +
      "<p class=\"key\"><span class=\"spent\"></span>spent<span class=\"in\"></span>came in "
      "(added at begin, deposits beyond budget, transfers)</p>\n</section>\n";

  // Each account, month by month.
  h += "<section>\n<h2>Spending by account</h2>\n<p class=\"key\"><span class=\"spent\"></span>"
       "spent<span class=\"over\"></span>spent beyond the budget<span class=\"budget\"></span>"
       "monthly budget (months begun)</p>\n";
  for (const int a : accounts) {
    const bool sub = IsExpendableSubAccount(s, a);
    const int64_t budget = MonthlyBudgetCents(s, a);
    PerMonth budgets{};
    // Today's budget is used for every begun month, and the others hold 0, so the row's total
    // grows only with the months begun.
    for (int m = 1; m <= kMonths; ++m) budgets[m] = f.begun[m] ? budget : 0;
    const std::string name = Escape(AccountLabel(s, a));
    h += "<div class=\"account\">\n<h3>" + std::to_string(a) + " " + name +
         " <span class=\"meta\">" + Escape(Utf8(TrimRight(s.AccountType[a]))) + ", " +
         (sub ? std::string("paid from Expendable") : Dollars(budget) + " a month") + ", balance " +
         Dollars(CentsOf(s.Balance[a])) + "</span></h3>\n";
    // Chart escapes its title, so the plain label is passed here and not `name`, which is already
    // escaped. An "EX" account has no budget of its own to be measured against and gets a null
    // one, which also turns off the "over" colour.
    h += Chart(AccountLabel(s, a) + ": spent each month beside its monthly budget",
               {{&f.spent[a], "spent", "spent"}}, sub ? nullptr : &budgets, &f.begun, 115);
    h += "<table class=\"months\">\n<thead>" + MonthHeader("", y) + "</thead>\n<tbody>\n" +
         MonthRow("Spent", f.spent[a], &f.reached, Sum(f.spent[a]));
    if (!sub) h += MonthRow("Budget", budgets, &f.begun, Sum(budgets));
    h += "</tbody>\n</table>\n</div>\n";
  }
  h += "</section>\n</body>\n</html>\n";
  return h;
}

}  // namespace pk
