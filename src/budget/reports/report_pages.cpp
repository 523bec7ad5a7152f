#include "budget/reports/report_pages.h"

#include <string>
#include <utility>

#include "budget/ui/common_screens.h"
#include "budget/ui/drive_a_messages.h"

namespace pk {

void ShowPrinterNotReady(Program& program) {
  program.console.Tone(125, 10);
  ShowMessage(program, "PRINTER NOT READY!");
}

void ShowReportFileFooter(Program& program, const std::filesystem::path& file) {
  constexpr std::string_view kAdded = " Report added to ";
  constexpr size_t kFooterWidth = 78;
  const std::string name = ShortenedPath(file.string(), kFooterWidth - kAdded.size() - 1);
  ShowFooter(program, std::string(kAdded) + name + " ");
}

bool PrinterReady(Program& program) {
  Devices& devices = program.devices;
  Console& console = program.console;
  bool ready = true;
  if (devices.PrinterStatus() != 0) {
    ShowPrinterNotReady(program);
    // The status is read again after the message box, so a printer made ready while it was showing
    // lets the report go on.
    if (devices.PrinterStatus() != 0) ready = false;
  }
  // A key typed meanwhile: Esc stops printing, anything else is dropped.
  if (console.KeyWaiting() && console.GetKey().code == key::kEsc) ready = false;
  return ready;
}

ReportPages::ReportPages(Program& program, std::function<void(ReportPages&)> print_header)
    : program_(program), print_header_(std::move(print_header)) {}

ReportPages::~ReportPages() {
  if (!finished_) program_.devices.AbandonPrintJob();
}

std::optional<std::filesystem::path> ReportPages::Finish() {
  finished_ = true;
  const bool taken = program_.devices.EndPrintJob();
  if (!taken) {
    // A report that was stopped has already had its message or was ended by choice, so no second
    // one appears.
    if (!stopped()) ShowPrinterNotReady(program_);
    return std::nullopt;
  }
  if (lines_sent_ == 0) return std::nullopt;
  return program_.devices.PrinterFile();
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
  ++lines_sent_;
}

bool ReportPages::PageBreak() {
  if (line_count_ <= kLastBodyLine) return true;
  FillPage();
  ++page_;  // past the last page number printing stops: the header then prints nothing
  return PrintHeader();
}

void ReportPages::FillPage() {
  // A count of 54 sends 12 empty lines; line_count_ itself stays as it is until PrintHeader resets
  // it.
  for (int i = line_count_; i < kPageLength; ++i) Print("");
}

}  // namespace pk
