// The pages of one printed report: the printer-readiness check, the page number, the line
// count of the current page, the page header and the page-break test. Pages are 66
// lines long and no form feed is sent: a page is completed with empty lines.
#pragma once

#include <functional>
#include <string_view>

#include "budget/shell/program.h"

namespace pk {

constexpr int kPageLength = 66;
constexpr int kLastBodyLine = 53;  // a line count above this ends the page
constexpr int kHeaderLines = 7;
constexpr int kLastPage = 998;  // page numbers stop short of 999: a report ends there

// The printer-readiness check: a printer that is not ready gets a tone and "PRINTER NOT
// READY!", and a key typed meanwhile is read (Esc stops printing, anything else is dropped).
// False when printing must stop.
bool PrinterReady(Program& program);

class ReportPages {
 public:
  // print_header prints the header lines of page(); it is called after the readiness check.
  ReportPages(Program& program, std::function<void(ReportPages&)> print_header);
  // Ends the print job, so a report sent to a command is handed over when it is done.
  ~ReportPages();
  ReportPages(const ReportPages&) = delete;
  ReportPages& operator=(const ReportPages&) = delete;

  int page() const { return page_; }
  bool stopped() const { return stopped_ || page_ > kLastPage; }
  int line_count() const { return line_count_; }

  // The printer-readiness check; false when printing must stop.
  bool Ready();
  // The readiness check, then the header lines; the line count becomes 7. False when
  // printing has stopped.
  bool PrintHeader();
  // One line, not counted (callers count lines as the report's layout groups them).
  void Print(std::string_view line);
  void Count(int lines) { line_count_ += lines; }
  // The page-break test: past line 53, the page is completed and the next page's header is
  // printed. False when printing has stopped.
  bool PageBreak();
  // Empty lines until the page holds 66 lines.
  void FillPage();

 private:
  Program& program_;
  std::function<void(ReportPages&)> print_header_;
  int page_ = 1;
  bool stopped_ = false;
  int line_count_ = kHeaderLines;
};

}  // namespace pk
