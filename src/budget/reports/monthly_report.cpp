#include "budget/reports/monthly_report.h"

#include <algorithm>
#include <optional>
#include <string>

#include "basic/dates.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/file_names.h"
#include "budget/files/transaction_record.h"
#include "budget/reports/report_line.h"
#include "budget/reports/report_pages.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"
#include "platform/field_editor.h"

namespace pk {

namespace {

constexpr std::string_view kDollars = "$$####.##";
constexpr std::string_view kSignedDollars = "+$$####.##";
constexpr std::string_view kDashes = "---------";

std::string Quoted(std::string_view name) {
  return '"' + TrimRight(name) + '"';
}

// The month typed in the month window (1..12), or nothing after Esc.
std::optional<int> AskMonth(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  for (;;) {
    std::string field = "  ";
    screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kLabelBack]);
    screen.PrintAt(11, 34, "Report Month? ");
    screen.Color(s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal]);
    screen.PrintAt(11, 48, field);
    if (program.editor.Edit(field, 11, 48, s.BoxAttr[box_attr::kField], edit_mode::kDigits).code ==
        key::kEsc)
      return std::nullopt;
    const int month = IntegerValue(field);
    if (month >= 1 && month <= 12) return month;
    ShowInvalidEntry(program);
  }
}

// The first and last month-index entries of the month: from the first entry of the month to
// the entry before the first one of a later month. Nothing when the month has no entry.
std::optional<std::pair<int, int>> MonthRange(const State& s, int month) {
  int first = 0, last = 0;
  for (int i = 1; i <= s.DebitCount; ++i) {
    const int entry_month = s.DebitIndex[i].date_key / 100;
    if (entry_month > month) break;
    if (entry_month == month && first == 0) first = i;
    last = i;
  }
  if (first == 0) return std::nullopt;
  return std::make_pair(first, last);
}

class MonthlyReport {
 public:
  MonthlyReport(Program& program, int month, RecordFile& debits)
      : s_(program.state),
        month_(month),
        debits_(debits),
        pages_(program, [this](ReportPages& pages) { PrintHeader(pages); }) {}

  // Prints the report of entries first..last; stops early when printing is stopped.
  void Print(int first, int last) {
    first_ = first;
    last_ = last;
    if (!pages_.PrintHeader()) return;
    const int count = std::min<int>(s_.AccountCount, kExpendable - 1);
    for (int account = 1; account <= count; ++account) {
      if (IsDeleted(s_.AccountName[account])) continue;
      if (!PrintAccount(account)) return;
    }
    if (!PrintEntries(kExpendable)) return;
    PrintClosing();
    pages_.FillPage();
  }

  std::optional<std::filesystem::path> Finish() { return pages_.Finish(); }

 private:
  TransactionRecord Record(int entry) const {
    return TransactionRecord::Parse(debits_.Read(s_.DebitIndex[entry].record));
  }

  void PrintHeader(ReportPages& pages) {
    const std::string name = MonthName(month_);
    const bool as_of = month_ == static_cast<int>(NumericValue(s_.WorkingDate.substr(0, 2)));
    const double k = as_of ? 17.0 + name.size() : 4.0 + name.size();
    const int column = static_cast<int>(RoundHalfEven(40.0 - k / 2.0));
    std::string title = "For " + name;
    if (as_of) title += " (as of " + s_.StartDate + ")";
    pages.Print(ReportLine().At(5, "Pursekeep v3.0").At(30, "MONTHLY BUDGET REPORT").text());
    pages.Print(ReportLine()
                    .At(29, std::string(23, '-'))
                    .At(68, "Page " + PlainTextInt(pages.page()))
                    .text());
    pages.Print(ReportLine().At(column, title).text());
    pages.Print("");
    pages.Print(ReportLine()
                    .At(5, "Date    ID")
                    .At(27, "Payee")
                    .At(47, "Debit")
                    .At(57, "Budgeted")
                    .At(68, "Balance")
                    .text());
    pages.Print(ReportLine()
                    .At(5, "-----  ----")
                    .At(18, std::string(25, '-'))
                    .At(45, kDashes)
                    .At(56, kDashes)
                    .At(67, kDashes)
                    .text());
    pages.Print("");
  }

  // Date, ID No. and payee of an entry line, columns 5 to 44.
  static ReportLine EntryStart(const TransactionRecord& r) {
    ReportLine line;
    line.At(5, r.date).Then(" ").Then(r.id).Then("  ").Then(r.payee).Then("  ");
    return line;
  }

  // Prints a counted line and runs the page-break test; false when printing has stopped.
  bool PrintCounted(const std::string& line) {
    pages_.Print(line);
    pages_.Count(1);
    return pages_.PageBreak();
  }

  // The debit and addition lines of one account; false when printing has stopped.
  bool PrintEntries(int account) {
    debit_total_ = 0;
    additions_total_ = 0;
    for (int i = first_; i <= last_; ++i) {
      const int key = s_.DebitIndex[i].account_key;
      if (key % 100 == account) {
        const TransactionRecord r = Record(i);
        if (!pages_.Ready()) return false;
        const float amount = static_cast<float>(NumericValue(r.amount));
        debit_total_ = static_cast<float>(double{debit_total_} + amount);
        if (!PrintCounted(EntryStart(r).Amount(45, kDollars, amount).text())) return false;
      }
      if (key > 99 && key / 100 == account) {
        const TransactionRecord r = Record(i);
        if (!pages_.Ready()) return false;
        const float amount = static_cast<float>(NumericValue(r.amount));
        additions_total_ = static_cast<float>(double{additions_total_} + amount);
        ReportLine line;
        if (r.id == entry_id::kAddition || r.id == entry_id::kSubtraction)
          line = EntryStart(r);
        else
          line.At(5, r.date).Then(" ADD>  ").Then(r.item);
        if (!PrintCounted(line.Amount(66, kSignedDollars, amount).text())) return false;
      }
    }
    return true;
  }

  bool PrintAccount(int account) {
    if (!PrintEntries(account)) return false;
    if (!pages_.Ready()) return false;
    const std::string& type = s_.AccountType[account];
    const bool sub_account = type == "EX";
    if (!sub_account || debit_total_ > 0) {
      const double budget = s_.AccountBudget[account];
      const float budget_value = type == "EW"  ? static_cast<float>(budget * 52 / 12)
                                 : sub_account ? 0.0f
                                               : static_cast<float>(budget);
      const float balance =
          sub_account ? 0.0f
                      : static_cast<float>(double{budget_value} - debit_total_ + additions_total_);
      PrintBlock(Quoted(s_.AccountName[account]), sub_account ? "*" : "", budget_value, balance);
      if (sub_account)
        ex_subtotal_ = static_cast<float>(double{ex_subtotal_} + debit_total_);
      else
        total_debits_ = static_cast<float>(double{total_debits_} + debit_total_);
      total_balance_ = static_cast<float>(double{total_balance_} + balance);
      pages_.Count(4);
    }
    return pages_.PageBreak();
  }

  void PrintRules(std::string_view rule) {
    pages_.Print(ReportLine().At(45, rule).At(56, rule).At(67, rule).text());
  }

  void PrintBlock(const std::string& quoted_name, std::string_view mark, float budget_value,
                  float balance) {
    PrintRules(kDashes);
    pages_.Print(ReportLine()
                     .At(5, ">>>>>  TOTAL " + quoted_name + " ACCOUNT:")
                     .Amount(45, kDollars, debit_total_)
                     .Then(mark)
                     .Amount(56, kDollars, budget_value)
                     .Amount(67, kDollars, balance)
                     .text());
    pages_.Print("");
    pages_.Print("");
  }

  // The EX subtotal, the Expendable account's block and the totals.
  void PrintClosing() {
    if (ex_subtotal_ > 0) {
      pages_.Print("");
      pages_.Print(ReportLine()
                       .At(11, "*TOTAL OF " + Quoted("Expendable") + " SUBS:")
                       .Amount(45, kDollars, ex_subtotal_)
                       .text());
      debit_total_ = static_cast<float>(double{debit_total_} + ex_subtotal_);
      pages_.Count(2);
    }
    const float balance =
        static_cast<float>(double{s_.AccountBudget[kExpendable]} - debit_total_ + additions_total_);
    total_debits_ = static_cast<float>(double{total_debits_} + debit_total_);
    total_balance_ = static_cast<float>(double{total_balance_} + balance);
    PrintRules(kDashes);
    pages_.Print(ReportLine()
                     .At(5, ">>>>>  TOTAL " + Quoted("Expendable") + " ACCOUNT:")
                     .Amount(45, kDollars, debit_total_)
                     .Amount(56, kDollars, s_.ExpendableAmount)
                     .Amount(67, kDollars, balance)
                     .text());
    pages_.Print("");
    PrintRules("=========");
    pages_.Print(ReportLine()
                     .At(25, " T O T A L S :")
                     .Amount(45, kDollars, total_debits_)
                     .Amount(56, kDollars, s_.MonthlyIncome)
                     .Amount(67, kDollars, total_balance_)
                     .text());
    pages_.Count(5);
  }

  State& s_;
  int month_;
  RecordFile& debits_;
  ReportPages pages_;
  int first_ = 0, last_ = 0;
  float debit_total_ = 0, additions_total_ = 0;
  float total_debits_ = 0, ex_subtotal_ = 0, total_balance_ = 0;
};

}  // namespace

bool MonthlyBudgetReport(Program& program) {
  State& s = program.state;
  std::optional<std::filesystem::path> added_to;
  s.AccountBudget[kExpendable] = s.ExpendableAmount;
  if (s.DebitCount == 0) {
    ShowMessage(program, "NOTHING TO REPORT!");
  } else {
    ShowFooter(program, " Enter Month ( 1 - 12 ) For Report ");
    if (!program.files.Exists(kDebitsFile)) {
      ShowMessage(program, "DEBITS.DAT file does not exist!");
    } else {
      Window window(program, 10, 31, 12, 51, s.BoxAttr[box_attr::kForm]);
      if (const std::optional<int> month = AskMonth(program)) {
        RecordFile debits = program.files.OpenRecords(kDebitsFile, kRecordLength);
        if (const auto range = MonthRange(s, *month)) {
          program.screen.Color(s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal]);
          program.screen.PrintAt(11, 33, " Printing Report ");
          MonthlyReport report(program, *month, debits);
          report.Print(range->first, range->second);
          added_to = report.Finish();
        } else {
          ShowMessage(program, "NOTHING TO REPORT!");
        }
      }
    }
  }
  ShowFooter(program);
  if (added_to) ShowReportFileFooter(program, *added_to);
  return added_to.has_value();
}

}  // namespace pk
