/*
 * Builds one printed line from left to right, padding to each requested column and carrying any
 * overflow over to the columns after it.
 */
#include "budget/reports/report_line.h"

#include "basic/amount_format.h"

namespace pk {

void ReportLine::MoveTo(int column) {
  const size_t target = static_cast<size_t>(column > 1 ? column - 1 : 0) + shift_;
  if (text_.size() < target) {
    text_.append(target - text_.size(), ' ');
  } else if (text_.size() > target) {
    shift_ += text_.size() - target;  // never print over what is there: push the rest right
  }
}

ReportLine& ReportLine::At(int column, std::string_view text) {
  MoveTo(column);
  text_ += text;
  return *this;
}

ReportLine& ReportLine::Amount(int column, std::string_view format, double value) {
  const std::string formatted = FormatAmount(format, value);
  At(column, formatted);
  // At has already placed the text, so only later columns move: a 10-character result from a
  // 9-character format pushes them one to the right.
  if (formatted.size() > format.size()) shift_ += formatted.size() - format.size();
  return *this;
}

ReportLine& ReportLine::Then(std::string_view text) {
  text_ += text;
  return *this;
}

}  // namespace pk
