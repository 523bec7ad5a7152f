#include "budget/reports/monthly_report.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "basic/dates.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/file_names.h"
#include "budget/files/transaction_record.h"
#include "budget/model/report_figures.h"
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

// Takes the trailing blanks off a stored name so that the closing quote sits against its last
// letter.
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
    // The range test below is the only check on the number, and MonthRange and MonthName receive
    // it as it is.
    const int month = IntegerValue(field);
    if (month >= 1 && month <= 12) return month;
    ShowInvalidEntry(program);
  }
}

// The month's records, read once: the figures are worked out from them, and the lines
// printed from them.
std::vector<TransactionRecord> MonthRecords(const State& s, RecordFile& debits, int first,
                                            int last) {
  std::vector<TransactionRecord> records;
  for (int i = first; i <= last; ++i)
    records.push_back(TransactionRecord::Parse(debits.Read(s.DebitIndex[i].record)));
  return records;
}

std::vector<EntryAmount> Amounts(const std::vector<TransactionRecord>& records) {
  std::vector<EntryAmount> amounts;
  for (const TransactionRecord& r : records)
    amounts.push_back({r.id, static_cast<float>(NumericValue(r.amount))});
  return amounts;
}

class MonthlyReport {
 public:
  MonthlyReport(Program& program, int month)
      : s_(program.state),
        month_(month),
        pages_(program, [this](ReportPages& pages) { PrintHeader(pages); }) {}

  // Prints the report of entries first..last from their records; stops early when printing
  // is stopped.
  void Print(int first, const std::vector<TransactionRecord>& records,
             const MonthlyFigures& figures) {
    first_ = first;
    records_ = &records;
    if (!pages_.PrintHeader()) return;
    for (const AccountMonth& account : figures.accounts) {
      if (account.account == kExpendable) {
        if (!PrintLines(account)) return;
        PrintClosing(account, figures);
      } else if (!PrintAccount(account)) {
        return;
      }
    }
    pages_.FillPage();
  }

  std::optional<std::filesystem::path> Finish() { return pages_.Finish(); }

 private:
  const TransactionRecord& Record(int entry) const {
    return (*records_)[static_cast<size_t>(entry - first_)];
  }

  void PrintHeader(ReportPages& pages) {
    const std::string name = MonthName(month_);
    // The report counts as one in progress when its month matches the first two characters of the
    // working date, and the title then carries a date.
    const bool as_of = month_ == static_cast<int>(NumericValue(s_.WorkingDate.substr(0, 2)));
    const double k = as_of ? 17.0 + name.size() : 4.0 + name.size();
    // Half of k is taken off column 40 to centre the title, with ties going to the even column.
    // Without the date, a five-character month gives k = 9 and 35.5, so column 36; a
    // three-character one gives 7 and 36.5, also 36.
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
    // The stored widths add up to 6 + 1 + 4 + 2 + 25 + 2 = 40 characters, so an amount at column
    // 45 follows directly.
    line.At(5, r.date).Then(" ").Then(r.id).Then("  ").Then(r.payee).Then("  ");
    return line;
  }

  // Prints a counted line and runs the page-break test; false when printing has stopped.
  bool PrintCounted(const std::string& line) {
    pages_.Print(line);
    // The line must be counted before PageBreak is asked, or the test would be one line behind.
    pages_.Count(1);
    return pages_.PageBreak();
  }

  // The debit and addition lines of one account; false when printing has stopped.
  bool PrintLines(const AccountMonth& account) {
    for (const ReportEntryLine& entry : account.lines) {
      const TransactionRecord& r = Record(entry.entry);
      if (!pages_.Ready()) return false;
      const float amount = static_cast<float>(NumericValue(r.amount));
      if (!entry.addition) {
        if (!PrintCounted(EntryStart(r).Amount(45, kDollars, amount).text())) return false;
        continue;
      }
      ReportLine line;
      if (r.id == entry_id::kAddition || r.id == entry_id::kSubtraction)
        line = EntryStart(r);
      else
        line.At(5, r.date).Then(" ADD>  ").Then(r.item);
      if (!PrintCounted(line.Amount(66, kSignedDollars, amount).text())) return false;
    }
    return true;
  }

  bool PrintAccount(const AccountMonth& account) {
    if (!PrintLines(account)) return false;
    if (!pages_.Ready()) return false;
    if (account.total_shown) {
      PrintBlock(Quoted(s_.Account(account.account).name), account.sub_account ? "*" : "",
                 account.debits, account.budgeted, account.balance);
      pages_.Count(4);
    }
    return pages_.PageBreak();
  }

  void PrintRules(std::string_view rule) {
    pages_.Print(ReportLine().At(45, rule).At(56, rule).At(67, rule).text());
  }

  void PrintBlock(const std::string& quoted_name, std::string_view mark, float debits,
                  float budget_value, float balance) {
    PrintRules(kDashes);
    pages_.Print(ReportLine()
                     .At(5, ">>>>>  TOTAL " + quoted_name + " ACCOUNT:")
                     .Amount(45, kDollars, debits)
                     .Then(mark)
                     .Amount(56, kDollars, budget_value)
                     .Amount(67, kDollars, balance)
                     .text());
    pages_.Print("");
    pages_.Print("");
  }

  // The sub-accounts' subtotal, the Expendable account's block and the totals.
  void PrintClosing(const AccountMonth& expendable, const MonthlyFigures& figures) {
    if (figures.sub_accounts_total > 0) {
      pages_.Print("");
      pages_.Print(ReportLine()
                       .At(11, "*TOTAL OF " + Quoted("Expendable") + " SUBS:")
                       .Amount(45, kDollars, figures.sub_accounts_total)
                       .text());
      pages_.Count(2);
    }
    PrintRules(kDashes);
    pages_.Print(ReportLine()
                     .At(5, ">>>>>  TOTAL " + Quoted("Expendable") + " ACCOUNT:")
                     .Amount(45, kDollars, expendable.debits)
                     .Amount(56, kDollars, expendable.budgeted)
                     .Amount(67, kDollars, expendable.balance)
                     .text());
    pages_.Print("");
    PrintRules("=========");
    pages_.Print(ReportLine()
                     .At(25, " T O T A L S :")
                     .Amount(45, kDollars, figures.total_debits)
                     .Amount(56, kDollars, s_.MonthlyIncome)
                     .Amount(67, kDollars, figures.total_balance)
                     .text());
    pages_.Count(5);
  }

  const State& s_;
  int month_;
  ReportPages pages_;
  int first_ = 0;
  const std::vector<TransactionRecord>* records_ = nullptr;
};

}  // namespace

bool MonthlyBudgetReport(Program& program) {
  State& s = program.state;
  std::optional<std::filesystem::path> added_to;
  s.Account(kExpendable).budget = s.ExpendableAmount;
  if (s.DebitIndex.count == 0) {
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
          const std::vector<TransactionRecord> records =
              MonthRecords(s, debits, range->first, range->second);
          const MonthlyFigures figures =
              ComputeMonthlyFigures(s, range->first, range->second, Amounts(records));
          MonthlyReport report(program, *month);
          report.Print(range->first, records, figures);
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
