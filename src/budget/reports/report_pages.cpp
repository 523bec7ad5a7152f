#include "budget/reports/report_pages.h"

#include <utility>

#include "budget/shell/common_screens.h"

namespace pk {

bool PrinterReady(Program& program) {
  Devices& devices = program.devices;
  Console& console = program.console;
  bool ready = true;
  if (devices.PrinterStatus() != 0) {
    console.Tone(125, 10);
    ShowMessage(program, "PRINTER NOT READY!");
    if (devices.PrinterStatus() != 0) ready = false;
  }
  // A key typed meanwhile: Esc stops printing, anything else is dropped.
  if (console.KeyWaiting() && console.GetKey().code == key::kEsc) ready = false;
  return ready;
}

ReportPages::ReportPages(Program& program, std::function<void(ReportPages&)> print_header)
    : program_(program), print_header_(std::move(print_header)) {}

ReportPages::~ReportPages() {
  program_.devices.EndPrintJob();
}

bool ReportPages::Ready() {
  if (!PrinterReady(program_)) stopped_ = true;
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
  ++page_;  // past the last page number printing stops: the header then prints nothing
  return PrintHeader();
}

void ReportPages::FillPage() {
  for (int i = line_count_; i < kPageLength; ++i) Print("");
}

}  // namespace pk
