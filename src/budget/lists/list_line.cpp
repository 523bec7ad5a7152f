#include "budget/lists/list_line.h"

#include "basic/amount_format.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

constexpr char kBar = static_cast<char>(179);  // single vertical bar
constexpr size_t kLineWidth = 78;

// The account (or income number) in two characters: as stored from 10 up, else a blank and
// the first stored character, so "5 " shows as " 5".
std::string ShownAccount(const std::string& account) {
  const std::string stored = FitField(account, 2);
  if (NumericValue(stored) >= 10) return stored;
  return std::string(" ") + stored[0];
}

void HeaderColours(Program& program) {
  const State& s = program.state;
  program.screen.Color(s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal]);
}

}  // namespace

PageRow PageRowOf(const TransactionRecord& record) {
  return {FitField(record.id, 4),    FitField(record.date, 6),    FitField(record.payee, 25),
          FitField(record.item, 18), FitField(record.account, 2), FitField(record.amount, 8)};
}

std::string ListLine(const PageRow& row) {
  std::string line = " " + FitField(row.id, 4) + " " + kBar;
  line += " " + FitField(row.date, 6) + " " + kBar;
  line += " " + FitField(row.payee, 25) + kBar;
  line += " " + FitField(row.item, 18) + kBar;
  line += " " + ShownAccount(row.account) + " " + kBar;
  line += FormatAmount("$$####.##", NumericValue(row.amount)) + " ";
  return line;
}

std::string ListHeaderLine(std::string_view payee_heading) {
  std::string line = std::string("  No. ") + kBar + " Date   " + kBar;
  line += FitField(payee_heading, 26) + kBar;
  line += std::string("       Item        ") + kBar + "Acct" + kBar + "  Amount  ";
  return line;
}

std::string EndOfFileLine() {
  std::string line = std::string(6, ' ') + kBar + std::string(8, ' ') + kBar;
  line += std::string(15, ' ') + "-=End of File=-                " + kBar;
  line += std::string(4, ' ') + kBar + std::string(10, ' ');
  return line;
}

void PrintListHeader(Program& program, std::string_view payee_heading) {
  HeaderColours(program);
  program.screen.PrintAt(5, 2, ListHeaderLine(payee_heading));
}

void SetEntryLineColours(Program& program) {
  const State& s = program.state;
  program.screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kDesktop]);
}

// An amount too wide for its field would run over the window's frame onto the next row; the
// line is cut at the frame, keeping the "%" that marks the overflow.
void PrintListLine(Program& program, int screen_row, const PageRow& row) {
  program.screen.PrintAt(screen_row, 2, ListLine(row).substr(0, kLineWidth));
}

void PrintEntryLine(Program& program, int screen_row, const PageRow& row) {
  SetEntryLineColours(program);
  PrintListLine(program, screen_row, row);
}

void PrintEndOfFileLine(Program& program, int screen_row, std::string_view line) {
  HeaderColours(program);
  program.screen.PrintAt(screen_row, 2, line.substr(0, kLineWidth));
}

void PrintEndOfFileLine(Program& program, int screen_row) {
  PrintEndOfFileLine(program, screen_row, EndOfFileLine());
}

void BlankListPage(Program& program) {
  program.screen.BlankRect(kFirstListRow, 2, kLastListRow, 79,
                           program.state.BoxAttr[box_attr::kWindow]);
}

}  // namespace pk
