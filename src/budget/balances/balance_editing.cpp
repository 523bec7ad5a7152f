#include "budget/balances/balance_editing.h"

#include <algorithm>
#include <string>

#include "basic/amount_format.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/model/money_rules.h"
#include "budget/ui/balance_popup.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

constexpr int kPageLines = 20;
constexpr int kFieldWidth = 7;
constexpr int kFieldColumn = 25;
// Two columns left of the field: the nine-character amount and the seven-character field both end
// in column 31.
constexpr int kAmountColumn = 23;

// The field text of a balance: its plain text without the sign blank, 7 characters.
std::string BalanceText(float balance) {
  std::string text = PlainText(balance);
  if (balance >= 0) text.erase(0, 1);
  return FitField(text, kFieldWidth);
}

}  // namespace

PopupGeometry BalancePopupGeometry(const State& state) {
  PopupGeometry geometry;
  geometry.lines = std::min<int>(state.AccountCount, kPageLines);
  // Centres a short list around row 11. Halves go to even: 5 accounts give 8.5 and so row 8, 7
  // accounts give 7.5 and also row 8.
  geometry.top = state.AccountCount > kPageLines ? 1 : RoundToInt(11 - geometry.lines / 2.0);
  return geometry;
}

void EditBalances(Program& program) {
  State& s = program.state;
  const PopupGeometry popup = BalancePopupGeometry(s);
  const std::string footer =
      std::string(" ") + char(24) + char(25) + " to Select   <ENTER> = Menu ";
  if (s.AccountCount < 18)
    ShowFooter(program, std::string_view(footer));
  else
    ShowRightFooter(program, std::string_view(footer), 1);

  const int expendable_line = s.AccountCount + 1;
  int line = s.AccountPage;  // an account number, or expendable_line
  for (;;) {
    const bool on_expendable = line == expendable_line;
    const int row =
        on_expendable ? popup.top + popup.lines + 2 : popup.top + line - s.AccountPage + 1;
    const bool sub_account = !on_expendable && IsExpendableSubAccount(s, line);

    float& balance = on_expendable ? s.ExpendableBalance : s.Account(line).balance;
    std::string text = BalanceText(balance);
    // The field cannot hold every balance ("-1234.56", or one above 9999.99): a line passed
    // over without typing keeps its balance rather than a cut or refused copy of it.
    std::string offered = text;
    Key ending;
    float value = 0;
    for (;;) {
      ending = program.editor.Edit(text, row, kFieldColumn, s.BoxAttr[box_attr::kField],
                                   edit_mode::kExitOnExtended + edit_mode::kNumberChars);
      if (!sub_account && text == offered) {
        value = balance;
        break;
      }
      if (text.find('%') != std::string::npos) text = "99999999";
      if (sub_account) text = "0";
      value = static_cast<float>(NumericValue(text));
      if (value <= 9999.99f) break;
      ShowInvalidEntry(program);
      program.screen.Color(s.ColorA[color_a::kDesktop], s.ColorB[color_b::kNormal]);
      text.assign(kFieldWidth, ' ');
      offered.clear();  // what is typed after a refusal is always checked
    }
    balance = value;
    program.screen.Color(s.ColorB[color_b::kListLine], s.ColorA[color_a::kHighlightBack]);
    program.screen.PrintAt(row, kAmountColumn, FormatAmount("$$####.##", value));

    if (!ending.extended && (ending.code == key::kEnter || ending.code == key::kEsc)) return;
    if (ending.extended && ending.code == key::kUp) {
      if (on_expendable) {
        line = s.AccountCount;
      } else if (line == s.AccountPage && s.AccountPage != 1) {
        s.AccountPage = 1;
        RefreshBalanceLines(program);
        line = s.AccountCount - kPageLines;
      } else if (line > 1) {
        --line;
      }
    } else if (!on_expendable) {
      if (line == kPageLines && s.AccountPage == 1 && s.AccountCount > kPageLines) {
        s.AccountPage = s.AccountCount - 19;
        RefreshBalanceLines(program);
      }
      ++line;
    }
  }
}

}  // namespace pk
