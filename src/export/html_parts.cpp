#include "export/html_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "basic/numbers.h"
#include "export/text_out.h"

namespace pk::html {

namespace {

// The grid in per cent of the width: the label column, the slots, the total column.
constexpr double kLabelShare = 14, kTotalShare = 10;
constexpr double kChartWidth = 680;

// A coordinate with one decimal, "116.7" (written for every bar, so without printf).
std::string Number(double value) {
  const long long tenths = std::llround(value * 10);
  const uint64_t magnitude = Magnitude(tenths);
  std::string text = (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10);
  text += '.';
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

// Commas between each three digits of a whole number, from the right: "1,234,567".
void GroupThousands(std::string& digits) {
  for (size_t at = digits.size(); at > 3;) {
    at -= 3;
    digits.insert(at, ",");
  }
}

// Column widths exact enough that twelve of them add up to what the chart divides.
std::string Percent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f%%", value);
  return text;
}

// The top of a chart's scale: the smallest 1, 2, 2.5 or 5 times a power of ten dollars that
// holds the largest figure, so that its half is a round figure too.
int64_t ScaleTop(int64_t cents) {
  for (int64_t power = 100; power < (int64_t{1} << 60) / 10; power *= 10)
    for (const int64_t step : {power, 2 * power, 5 * power / 2, 5 * power})
      if (step >= cents) return step;
  return cents;
}

std::string WholeCell(int64_t cents, bool warn_negative) {
  const char* cls = warn_negative && cents < 0 ? "n neg" : "n";
  return std::string("<td class=\"") + cls + "\">" + WholeDollars(cents) + "</td>";
}

const char* const kStyle = R"(
@page { margin: 14mm 12mm; }
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; font-size: 10pt;
       line-height: 1.35; color: #1d2733; background: #fff; max-width: 186mm; margin: 8mm auto;
       padding: 0 3mm; }
h1 { font-size: 18pt; margin: 0 0 2mm; }
h2 { font-size: 13pt; border-bottom: 1.5pt solid #345; padding-bottom: 1mm; margin: 7mm 0 3mm; }
h2.year { font-size: 16pt; border-bottom-width: 3pt; margin-top: 10mm; }
h3 { font-size: 10.5pt; margin: 0 0 1mm; }
h3 .meta { font-weight: normal; color: #555; }
p.lead { color: #444; margin: 0 0 3mm; }
p.note { color: #8a4b00; margin: 0 0 1mm; font-size: 8.5pt; }
table { border-collapse: collapse; width: 100%; margin: 1mm 0 3mm; }
th, td { padding: 0.6mm 1.4mm; border-bottom: 0.5pt solid #d5dbe2; text-align: left;
         vertical-align: baseline; }
thead th, tr.head th { background: #eef2f6; }
tfoot td, tfoot th { font-weight: bold; border-top: 1pt solid #345; }
.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
thead th.n { white-space: normal; }
.neg { color: #b3261e; }
table.grid { table-layout: fixed; font-size: 7.5pt; margin-top: 0; }
table.grid th, table.grid td { padding: 0.4mm 0.3mm; overflow-wrap: anywhere; }
table.grid td.n, table.grid thead th.n { text-align: center; }
table.grid .key { font-size: inherit; font-weight: normal; }
table.grid tbody td.total, table.grid thead th.total { text-align: right; }
table.wide { font-size: 8.5pt; }
table.entries { font-size: 7.5pt; margin: 0.5mm 0 1.5mm; }
table.entries th, table.entries td { padding: 0.3mm 1mm; }
table.payees { font-size: 8pt; width: auto; min-width: 60%; }
.scroll { overflow-x: auto; }
.account { break-inside: avoid; page-break-inside: avoid; margin: 0 0 4mm; }
section { margin: 0; }
svg.chart { width: 100%; height: auto; display: block; }
svg .axis { stroke: #345; stroke-width: 1; }
svg .grid { stroke: #d5dbe2; stroke-width: 0.8; stroke-dasharray: 3 3; }
svg .scale { font-size: 9px; text-anchor: end; fill: #555; }
svg .slot { font-size: 10px; text-anchor: middle; fill: #333; }
svg .spent { fill: #4a78a8; }
svg .over { fill: #c0392b; }
svg .in { fill: #4f9a5b; }
svg .budget { stroke: #1d2733; stroke-width: 2.2; }
.key { font-size: 8pt; color: #444; }
.key span { display: inline-block; width: 3mm; height: 3mm; margin: 0 1mm 0 3mm;
            vertical-align: -0.4mm; }
.key .spent { background: #4a78a8; } .key .over { background: #c0392b; }
.key .in { background: #4f9a5b; } .key .budget { height: 0.8mm; background: #1d2733; }
details { margin: 0 0 1mm; font-size: 8.5pt; }
details details { margin-left: 3mm; }
summary { cursor: pointer; color: #2b4c6f; }
@media (max-width: 600px) {
  body { margin: 3mm auto; font-size: 9pt; }
  table.grid { font-size: 1.45vw; }
  table.grid th, table.grid td { padding: 0.3mm 0; }
  table.wide { font-size: 2.1vw; }
  table.wide th, table.wide td { padding: 0.4mm 0.5mm; }
  table.entries { font-size: 2.3vw; }
}
@media print { body { margin: 0; max-width: none; padding: 0; } h2 { break-after: avoid; }
               details { display: none; } }
)";

}  // namespace

std::string Escape(const std::string& text) {
  if (text.find_first_of("&<>\"") == std::string::npos) return text;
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

std::string Dollars(int64_t cents) {
  const std::string plain = Decimal(cents < 0 ? -cents : cents);
  const size_t point = plain.find('.');
  std::string whole = plain.substr(0, point);
  GroupThousands(whole);
  return (cents < 0 ? "-$" : "$") + whole + plain.substr(point);
}

std::string WholeDollars(int64_t cents) {
  const int64_t dollars = RoundHalfEven(static_cast<double>(cents) / 100.0);
  std::string whole = std::to_string(dollars < 0 ? -dollars : dollars);
  GroupThousands(whole);
  return (dollars < 0 ? "-" : "") + whole;
}

std::string MoneyCell(int64_t cents, bool warn_negative) {
  const char* cls = warn_negative && cents < 0 ? "n neg" : "n";
  return std::string("<td class=\"") + cls + "\">" + Dollars(cents) + "</td>";
}

int64_t Sum(const std::vector<int64_t>& values) {
  int64_t total = 0;
  for (const int64_t v : values) total += v;
  return total;
}

std::string Grid::Chart(const std::string& title, const std::vector<Series>& series,
                        const std::vector<int64_t>* budget, const std::vector<bool>* budget_shown,
                        double height, bool spending) const {
  const size_t n = slots_.size();
  const double left = kChartWidth * kLabelShare / 100, right = kChartWidth * kTotalShare / 100;
  constexpr double kTop = 10, kBottom = 22;
  int64_t top = 0;
  for (const Series& s : series)
    for (const int64_t v : s.values) top = std::max(top, v);
  if (budget)
    for (const int64_t v : *budget) top = std::max(top, v);
  top = ScaleTop(std::max<int64_t>(top, 100));
  const double plot_h = height - kTop - kBottom;
  const double slot = (kChartWidth - left - right) / static_cast<double>(n);
  auto y = [&](int64_t cents) {
    return kTop + plot_h -
           plot_h * static_cast<double>(std::max<int64_t>(cents, 0)) / static_cast<double>(top);
  };
  auto shown = [&](size_t i) { return !budget_shown || (*budget_shown)[i]; };
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 " +
                    Number(kChartWidth) + " " + Number(height) + "\" role=\"img\"><title>" +
                    Escape(title) + "</title>";
  svg += "<line class=\"axis\" x1=\"" + Number(left) + "\" y1=\"" + Number(y(0)) + "\" x2=\"" +
         Number(kChartWidth - right) + "\" y2=\"" + Number(y(0)) + "\"/>";
  for (const int64_t mark : {top / 2, top}) {
    svg += "<line class=\"grid\" x1=\"" + Number(left) + "\" y1=\"" + Number(y(mark)) + "\" x2=\"" +
           Number(kChartWidth - right) + "\" y2=\"" + Number(y(mark)) + "\"/>";
    svg += "<text class=\"scale\" x=\"" + Number(left - 4) + "\" y=\"" + Number(y(mark) + 3) +
           "\">$" + WholeDollars(mark) + "</text>";
  }
  const double bar = std::min(slot * 0.7, 60.0) / static_cast<double>(series.size());
  for (size_t i = 0; i < n; ++i) {
    const double x0 = left + slot * static_cast<double>(i);
    const double bars_from = x0 + (slot - bar * static_cast<double>(series.size())) / 2;
    for (size_t k = 0; k < series.size(); ++k) {
      const int64_t v = series[k].values[i];
      if (v <= 0) continue;
      const bool over = spending && budget && k == 0 && shown(i) && v > (*budget)[i];
      svg += "<rect class=\"" + (over ? std::string("over") : series[k].css) + "\" x=\"" +
             Number(bars_from + bar * static_cast<double>(k)) + "\" y=\"" + Number(y(v)) +
             "\" width=\"" + Number(bar) + "\" height=\"" + Number(y(0) - y(v)) + "\"><title>" +
             Escape(slots_[i]) + " " + Escape(series[k].label) + ": " + Dollars(v) +
             "</title></rect>";
    }
    if (budget && shown(i) && (*budget)[i] > 0)
      svg += "<line class=\"budget\" x1=\"" + Number(x0 + slot * 0.08) + "\" y1=\"" +
             Number(y((*budget)[i])) + "\" x2=\"" + Number(x0 + slot * 0.92) + "\" y2=\"" +
             Number(y((*budget)[i])) + "\"><title>" + Escape(slots_[i]) +
             " budget: " + Dollars((*budget)[i]) + "</title></line>";
    svg += "<text class=\"slot\" x=\"" + Number(x0 + slot / 2) + "\" y=\"" + Number(height - 6) +
           "\">" + Escape(slots_[i]) + "</text>";
  }
  return svg + "</svg>\n";
}

std::string Grid::TableHead(const std::string& first, const std::string& last) const {
  const double share = (100 - kLabelShare - kTotalShare) / static_cast<double>(slots_.size());
  std::string head = "<colgroup><col style=\"width:" + Percent(kLabelShare) + "\"/>";
  for (size_t i = 0; i < slots_.size(); ++i)
    head += "<col style=\"width:" + Percent(share) + "\"/>";
  head += "<col style=\"width:" + Percent(kTotalShare) + "\"/></colgroup>\n<thead><tr><th>" +
          first + "</th>";
  for (const std::string& slot : slots_) head += "<th class=\"n\">" + Escape(slot) + "</th>";
  return head + "<th class=\"n total\">" + last + "</th></tr></thead>\n";
}

std::string Grid::Row(const std::string& label, const std::vector<int64_t>& values,
                      const std::vector<bool>* shown, std::optional<int64_t> total,
                      bool warn_negative) const {
  std::string row = "<tr><th>" + label + "</th>";
  for (size_t i = 0; i < slots_.size(); ++i)
    row += (shown && !(*shown)[i]) ? std::string("<td class=\"n\">–</td>")
                                   : WholeCell(values[i], warn_negative);
  if (!total) return row + "<td></td></tr>\n";
  const char* cls = warn_negative && *total < 0 ? "n total neg" : "n total";
  return row + "<td class=\"" + cls + "\">" + WholeDollars(*total) + "</td></tr>\n";
}

std::string PageHead(const std::string& title) {
  return "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
         "<meta charset=\"utf-8\"/>\n<meta name=\"viewport\" content=\"width=device-width, "
         "initial-scale=1\"/>\n<title>" +
         Escape(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
}

std::string PageEnd() {
  return "</body>\n</html>\n";
}

}  // namespace pk::html
