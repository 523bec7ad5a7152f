// The pages of one printed report: the printer-readiness check, the page number, the line
// count of the current page, the page header and the page-break test. Pages are 66
// lines long and no form feed is sent: a page is completed with empty lines.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "budget/ui/program.h"

namespace pk {

constexpr int kPageLength = 66;
constexpr int kLastBodyLine = 53;  // a line count above this ends the page
constexpr int kHeaderLines = 7;
constexpr int kLastPage = 998;  // page numbers stop short of 999: a report ends there

// The printer-readiness check: a printer that is not ready gets a tone and "PRINTER NOT
// READY!", and a key typed meanwhile is read (Esc stops printing, anything else is dropped).
// False when printing must stop.
bool PrinterReady(Program& program);
// The tone and the "PRINTER NOT READY!" message box, which waits for a key.
void ShowPrinterNotReady(Program& program);
// The footer that says which file a report was added to: " Report added to FILE " (a long
// path loses its beginning).
void ShowReportFileFooter(Program& program, const std::filesystem::path& file);

class ReportPages {
 public:
  // print_header prints the header lines of page(); it is called after the readiness check.
  ReportPages(Program& program, std::function<void(ReportPages&)> print_header);
  // A job not finished (the program left in the middle of the report) is abandoned.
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
  // Ends the print job once the report has printed or stopped: a report sent to a command is
  // handed over and the command waited for. When the destination did not take the report
  // whole (a line not sent, a command that failed or did not end in time) and printing had
  // not stopped already, the tone and "PRINTER NOT READY!". Gives the file the report was
  // added to, when the destination is a file that took it.
  std::optional<std::filesystem::path> Finish();

 private:
  Program& program_;
  std::function<void(ReportPages&)> print_header_;
  int page_ = 1;
  bool stopped_ = false;
  int line_count_ = kHeaderLines;
  int lines_sent_ = 0;
  bool finished_ = false;
};

}  // namespace pk
