#include "budget/reports/report_pages.h"

#include <utility>

#include "budget/reports/report_common.h"

namespace pk {

ReportPages::ReportPages(Program& program, std::function<void(ReportPages&)> print_header)
    : program_(program), print_header_(std::move(print_header)) {}

ReportPages::~ReportPages() {
  program_.devices.EndPrintJob();
}

bool ReportPages::Ready() {
  CheckPrinterReady(program_, page_);
  return !stopped();
}

bool ReportPages::PrintHeader() {
  if (!Ready()) return false;
  print_header_(*this);
  line_count_ = kHeaderLines;
  return true;
}

void ReportPages::Print(std::string_view line) {
  program_.devices.PrintLine(line);
}

bool ReportPages::PageBreak() {
  if (line_count_ <= kLastBodyLine) return true;
  FillPage();
  ++page_;  // page 999 stops printing too: the header then prints nothing
  return PrintHeader();
}

void ReportPages::FillPage() {
  for (int i = line_count_; i < kPageLength; ++i) Print("");
}

}  // namespace pk
