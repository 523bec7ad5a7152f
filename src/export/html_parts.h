// The pieces the pages are made of: escaped text, dollar amounts, the page's style, and the
// grid that a bar chart and the table under it share, so that each column of figures stands
// under its bars.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pk::html {

std::string Escape(const std::string& text);
std::string Dollars(int64_t cents);       // "$1,450.00", "-$12.50"
std::string WholeDollars(int64_t cents);  // "3,458", "-40"
std::string MoneyCell(int64_t cents, bool warn_negative = true);

// One set of bars a slot (a month, or a year).
struct Series {
  std::vector<int64_t> values;  // one a slot
  std::string css;              // bar class: spent, in
  std::string label;            // for the bar's tooltip
};

// Slots side by side under a label column and above a total column; a chart and the table
// below it drawn on one grid line up.
class Grid {
 public:
  explicit Grid(std::vector<std::string> slots) : slots_(std::move(slots)) {}
  size_t size() const { return slots_.size(); }
  const std::string& slot(size_t i) const { return slots_[i]; }

  // A bar chart: bars of each series, and where given the budget of a slot as a line across
  // it (only in the slots `budget_shown`, when given). Bars of spending above their budget
  // are red (`spending`; money received above its budget is no warning).
  std::string Chart(const std::string& title, const std::vector<Series>& series,
                    const std::vector<int64_t>* budget, const std::vector<bool>* budget_shown,
                    double height = 150, bool spending = true) const;
  // The table's head: the grid's columns and a header row.
  std::string TableHead(const std::string& first, const std::string& last) const;
  // A row in whole dollars; slots not `shown` get a dash, and a row without a total (a balance
  // carried in is no sum) an empty last cell.
  std::string Row(const std::string& label, const std::vector<int64_t>& values,
                  const std::vector<bool>* shown, std::optional<int64_t> total,
                  bool warn_negative = false) const;

 private:
  std::vector<std::string> slots_;
};

int64_t Sum(const std::vector<int64_t>& values);

// The page around a body: its head (with the style and title) and its end.
std::string PageHead(const std::string& title);
std::string PageEnd();

}  // namespace pk::html
