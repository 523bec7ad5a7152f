#include "budget/reports/account_report.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/file_names.h"
#include "budget/files/transaction_record.h"
#include "budget/model/report_figures.h"
#include "budget/reports/report_line.h"
#include "budget/reports/report_pages.h"
#include "budget/ui/common_screens.h"
#include "budget/ui/pick_list.h"
#include "platform/color_slots.h"
#include "platform/field_editor.h"

namespace pk {

namespace {

constexpr std::string_view kAmountField = "$$####.##";
// As wide as kAmountField, nine characters, so the rules and the amounts line up from column 65.
constexpr std::string_view kDashes = "---------";

// The account typed in the prompt window (1..AccountCount or 40), or nothing after Esc.
std::optional<int> AskAccount(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  for (;;) {
    std::string field = "  ";
    screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kLabelBack]);
    screen.PrintAt(11, 32, "Report Account? ");
    screen.Color(s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal]);
    screen.PrintAt(11, 49, field);
    if (program.editor.Edit(field, 11, 49, s.BoxAttr[box_attr::kField], edit_mode::kDigits).code ==
        key::kEsc)
      return std::nullopt;
    const int account = IntegerValue(field);
    // Numbers above kExpendable are refused even if AccountCount reaches them. With 12 accounts,
    // 12 and 40 pass and 13 does not; with 45, 41 to 45 still fail.
    if ((account >= 1 && account <= s.AccountCount && account < kExpendable) ||
        account == kExpendable)
      return account;
    ShowInvalidEntry(program);
  }
}

class AccountListing {
 public:
  AccountListing(Program& program, int account)
      : s_(program.state),
        account_(account),
        quoted_name_('"' + TrimRight(s_.Account(account).name) + '"'),
        system_date_(program.devices.SystemDate()),
        pages_(program, [this](ReportPages& pages) { PrintHeader(pages); }) {}

  // Prints the report from the debits file; stops early when printing is stopped.
  void Print(const RecordFile& debits) {
    // The records of the entries charged to the account, read once.
    const std::vector<int> charged = EntriesChargedTo(s_, account_);
    std::map<int, TransactionRecord> records;
    std::vector<EntryAmount> amounts;
    for (const int i : charged) {
      const TransactionRecord& r = records[i] =
          TransactionRecord::Parse(debits.Read(s_.DebitIndex[i].record));
      amounts.push_back({r.id, static_cast<float>(NumericValue(r.amount))});
    }
    const AccountReportFigures figures = ComputeAccountReportFigures(charged, amounts);

    if (!pages_.PrintHeader()) return;
    for (const int i : figures.entries) {
      const TransactionRecord& r = records[i];
      if (!pages_.Ready()) return;
      const float amount = static_cast<float>(NumericValue(r.amount));
      pages_.Print(ReportLine()
                       .At(5, r.date)
                       .Then(" ")
                       .Then(r.id)
                       .Then("  ")
                       .Then(r.payee)
                       .Then("  ")
                       .Then(r.item)
                       .Then("  ")
                       .Amount(65, kAmountField, amount)
                       .Then(" ")
                       .text());
      pages_.Count(1);
      if (!pages_.PageBreak()) return;
    }
    pages_.Print(ReportLine().At(65, kDashes).text());
    pages_.Print(ReportLine()
                     .At(36, "TOTAL " + quoted_name_ + " ACCOUNT:")
                     .Amount(65, kAmountField, figures.total)
                     .Then(" ")
                     .text());
    pages_.Count(2);
    pages_.FillPage();
  }

  std::optional<std::filesystem::path> Finish() { return pages_.Finish(); }

 private:
  void PrintHeader(ReportPages& pages) {
    // Centres the title on column 40. A quoted name of 10 characters gives column 28, and the
    // 25-character title then fills columns 28 to 52.
    const int column = 33 - static_cast<int>(quoted_name_.size() / 2);
    pages.Print(
        ReportLine().At(5, "Pursekeep v3.0").At(column, quoted_name_ + " Account Report").text());
    // The rule is two characters longer than the title and starts one column earlier, so it sticks
    // out by one on each side: 27 to 53 in the same example.
    pages.Print(ReportLine()
                    .At(column - 1, std::string(quoted_name_.size() + 17, '-'))
                    .At(68, "Page " + PlainTextInt(pages.page()))
                    .text());
    pages.Print(ReportLine().At(32, "As of " + system_date_).text());
    pages.Print("");
    pages.Print(
        ReportLine().At(5, "Date    ID").At(28, "Payee").At(52, "Item").At(67, "Amount").text());
    pages.Print(ReportLine()
                    .At(5, "-----  ----")
                    .At(18, std::string(25, '-'))
                    .At(45, std::string(18, '-'))
                    .At(65, kDashes)
                    .text());
    pages.Print("");
  }

  const State& s_;
  int account_;
  std::string quoted_name_;
  std::string system_date_;
  // Declared last so that the name and date its header callback prints are initialised before it.
  ReportPages pages_;
};

}  // namespace

bool AccountReport(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  std::optional<std::filesystem::path> added_to;
  if (s.DebitIndex.count == 0) {
    ShowMessage(program, "NOTHING TO REPORT!");
  } else {
    ShowFooter(program, " Enter Account Number For Report ");
    if (!program.files.Exists(kDebitsFile)) {
      ShowMessage(program, "DEBITS.DAT file does not exist!");
    } else {
      ScreenKeeper keeper(screen);
      screen.Frame(10, 29, 12, 53, s.BoxAttr[box_attr::kForm]);
      screen.BlankRect(11, 30, 11, 52, s.BoxAttr[box_attr::kForm]);
      ShowAccountsPickList(program);
      if (const std::optional<int> account = AskAccount(program)) {
        RecordFile debits = program.files.OpenRecords(kDebitsFile, kRecordLength);
        screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kLabelBack]);
        screen.PrintAt(11, 31, "   Printing Report   ");
        AccountListing listing(program, *account);
        listing.Print(debits);
        added_to = listing.Finish();
      }
    }
  }
  ShowFooter(program);
  if (added_to) ShowReportFileFooter(program, *added_to);
  return added_to.has_value();
}

}  // namespace pk
