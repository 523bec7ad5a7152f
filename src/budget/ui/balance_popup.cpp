#include "budget/ui/balance_popup.h"

#include <string>

#include "basic/amount_format.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/model/money_rules.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

// The pop-up's place: s account lines below the top frame row t, columns 3 to 34.
struct PopupGeometry {
  int lines;  // s
  int top;    // t
};

PopupGeometry Geometry(const State& s) {
  const int lines = s.AccountCount <= 20 ? s.AccountCount : 20;
  const int top = s.AccountCount > 20 ? 1 : RoundToInt(11.0 - lines / 2.0);
  return {lines, top};
}

void ListColours(Program& program) {
  const State& s = program.state;
  program.screen.Color(s.ColorB[color_b::kListLine], s.ColorA[color_a::kHighlightBack]);
}

// Number, "- " and name from column 4 (the number ends in column 6), then "= " and the balance
// from column 21.
void PrintAccountLine(Program& program, int row, int account) {
  const State& s = program.state;
  if (account < 1 || account > kAccountSlots) {
    throw BasicError(err::kSubscriptOutOfRange, "account page");
  }
  std::string number = PlainTextInt(account) + " ";
  if (account < 10) number = " " + number;
  program.screen.PrintAt(row, 4, number + "- " + FitField(s.Account(account).name, 10));
  program.screen.PrintAt(row, 21, "= " + FormatAmount("$$####.##", s.Account(account).balance));
}

void PrintExpendableLine(Program& program, const PopupGeometry& g) {
  program.screen.PrintAt(g.top + g.lines + 2, 5, "40 - Expendable = ");
  program.screen.PrintAt(g.top + g.lines + 2, 23,
                         FormatAmount("$$####.##", program.state.ExpendableBalance));
}

bool IsSubAccount(const State& s, int account) {
  return IsExpendableSubAccount(s, account);
}

}  // namespace

void ShowBalancePopup(Program& program, int mode) {
  const State& s = program.state;
  Screen& screen = program.screen;
  const PopupGeometry g = Geometry(s);
  if (mode != 1) {
    screen.Frame(g.top, 3, g.top + g.lines + 3, 34, s.BoxAttr[box_attr::kConfigList]);
    screen.BlankRect(g.top + 1, 4, g.top + g.lines + 2, 33, s.BoxAttr[box_attr::kConfigList]);
  }
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kHighlightBack]);
  screen.PrintAt(g.top, 9, "[ Account Balances ]");

  ListColours(program);
  for (int i = 1; i <= g.lines; ++i) {
    PrintAccountLine(program, g.top + i, i);
    if (IsSubAccount(s, i)) screen.Print("*");
  }
  screen.PrintAt(g.top + g.lines + 1, 5,
                 s.AccountCount > 20 ? "-------<F2> for more--------" : std::string(28, '-'));
  PrintExpendableLine(program, g);
}

void RefreshBalanceLines(Program& program) {
  const State& s = program.state;
  const PopupGeometry g = Geometry(s);
  ListColours(program);
  for (int i = 0; i < g.lines; ++i) {
    const int account = s.AccountPage + i;
    PrintAccountLine(program, g.top + 1 + i, account);
    // A blank wipes the star an "EX" account of the other page may have left.
    program.screen.Print(IsSubAccount(s, account) ? "*" : " ");
  }
  PrintExpendableLine(program, g);
}

void ToggleAccountPage(Program& program) {
  State& s = program.state;
  s.AccountPage = (s.AccountPage == 1 && s.AccountCount > 20) ? s.AccountCount - 19 : 1;
  RefreshBalanceLines(program);
}

}  // namespace pk
