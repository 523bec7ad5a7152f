#include "budget/ui/pick_list.h"

#include <algorithm>
#include <string>

#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

constexpr int kPickListMax = 20;  // accounts shown in the first box

// "  5 - Groceries " or " 12 - Rent      ".
std::string PickLine(int account, const std::string& name) {
  return (account < 10 ? " " : "") + PlainTextInt(account) + " - " + FitField(name, 10);
}

void PickBox(Program& program, int top, int left, int bottom, int title_col) {
  const State& s = program.state;
  Screen& screen = program.screen;
  screen.Frame(top, left, bottom, left + 18, s.BoxAttr[box_attr::kConfigList]);
  screen.BlankRect(top + 1, left + 1, bottom - 1, left + 17, s.BoxAttr[box_attr::kConfigList]);
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kHighlightBack]);
  screen.PrintAt(top, title_col, "[ Accounts ]");
  screen.Color(s.ColorB[color_b::kListLine], s.ColorA[color_a::kHighlightBack]);
}

}  // namespace

void ShowAccountsPickList(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  const int count = std::clamp<int>(s.AccountCount, 0, kAccountSlots - 1);
  const std::string expendable = " 40 - Expendable";
  if (count <= kPickListMax) {
    const int top = static_cast<int>(RoundHalfEven(11.0 - count / 2.0));
    PickBox(program, top, 3, top + count + 2, 6);
    for (int i = 1; i <= count; ++i) screen.PrintAt(top + i, 4, PickLine(i, s.Account(i).name));
    screen.PrintAt(top + count + 1, 4, expendable);
    return;
  }
  PickBox(program, 1, 3, 22, 6);
  for (int i = 1; i <= kPickListMax; ++i) screen.PrintAt(1 + i, 4, PickLine(i, s.Account(i).name));
  const int bottom = count - 17;
  PickBox(program, 1, 60, bottom, 63);
  for (int i = kPickListMax + 1; i <= count; ++i)
    screen.PrintAt(i - kPickListMax + 1, 61, PickLine(i, s.Account(i).name));
  screen.PrintAt(bottom - 1, 61, expendable);
}

}  // namespace pk
