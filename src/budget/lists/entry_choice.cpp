#include "budget/lists/entry_choice.h"

#include <algorithm>
#include <span>

#include "basic/error.h"
#include "basic/numbers.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

// The date key of the "12/32" that a removal writes: 12 * 100 + 32.
constexpr int16_t kRemovedKey = 1232;

bool IsYes(const Key& k) {
  return !k.extended && (k.code == 'Y' || k.code == 'y');
}

}  // namespace

int LastUsedRow(int count) {
  // Four entries fill rows 6 to 9. An empty list gives row 5, which ChooseEntryLine refuses with
  // an error instead of reading outside the page.
  return count < kPageRows ? count + 5 : kLastListRow;
}

EntryChoice ChooseEntryLine(Program& program, const ListPage& page, int last_row,
                            bool allow_override) {
  const State& s = program.state;
  Screen& screen = program.screen;
  EntryChoice choice;
  int row = last_row;
  const auto page_row = [&](int r) -> const PageRow& {
    if (r < kFirstListRow || r > kLastListRow)
      throw BasicError(err::kSubscriptOutOfRange, "page row");
    return page.rows[static_cast<size_t>(r - kFirstListRow)];
  };
  for (;;) {
    screen.Color(s.ColorA[color_a::kSelectedText], s.ColorB[color_b::kSelectedBack]);
    PrintListLine(program, row, page_row(row));
    SetEntryLineColours(program);
    const int code = program.console.GetKey().code;
    switch (code) {
      case key::kCtrlF11:
        if (allow_override) choice.override = true;
        break;
      case key::kUp:
      case key::kDown:
        // The old line is repainted in normal colours before the row changes; the top of the loop
        // then highlights the new one.
        PrintEntryLine(program, row, page_row(row));
        row += code == key::kUp ? -1 : 1;
        if (row < kFirstListRow) row = last_row;
        if (row > last_row) row = kFirstListRow;
        break;
      case key::kEsc:
        choice.row = row;
        return choice;
      case key::kEnter:
      case key::kDel:
        choice.row = row;
        choice.action = code == key::kEnter ? EntryAction::kEdit : EntryAction::kRemove;
        return choice;
      default:
        break;
    }
  }
}

bool ConfirmRemoval(Program& program, int row, const std::array<std::string, 4>& lines,
                    int text_col) {
  const State& s = program.state;
  Screen& screen = program.screen;
  // The box is seven rows high and must not hide the chosen line: row 12 puts it on rows 13 to 19,
  // row 13 on rows 6 to 12.
  const int top = row < 13 ? 13 : 6;
  screen.Frame(top, 17, top + 6, 63, s.BoxAttr[box_attr::kAlert]);
  screen.BlankRect(top + 1, 18, top + 5, 62, s.BoxAttr[box_attr::kAlert]);
  screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kWarningBack]);
  for (int i = 0; i < 3; ++i) screen.PrintAt(top + 1 + i, text_col, lines[static_cast<size_t>(i)]);
  if (!lines[3].empty()) screen.PrintAt(top + 4, 18, lines[3]);
  screen.PrintAt(top + 5, 26, "Do you wish to continue (y/N)?");
  if (!IsYes(program.console.GetKey())) return false;
  screen.PrintAt(top + 5, 26, "     Are You Sure (y/N)?       ");
  return IsYes(program.console.GetKey());
}

void LeaveEntryScreen(Program& program, int row, int last_row) {
  const State& s = program.state;
  Screen& screen = program.screen;
  screen.Color(s.ColorB[color_b::kNormal], s.ColorA[color_a::kDesktop]);
  const std::string bar(1, static_cast<char>(186));
  screen.PrintAt(row, 1, bar);
  screen.PrintAt(row, 80, bar);
  for (int r = last_row + 1; r <= 19; ++r) screen.PrintAt(r, 2, std::string(78, ' '));
}

int ChosenEntry(int count, int row, int last_row, int last_entry) {
  // On a long list last_entry belongs to last_row: with entry 60 on row 20, row 17 is entry 57.
  const int e = count < kPageRows ? row - 5 : last_entry + (row - last_row);
  if (e < 1 || e > count) throw BasicError(err::kSubscriptOutOfRange, "index entry");
  return e;
}

void DropRemovedEntry(MonthIndex& index, int16_t record) {
  const std::span<IndexEntry> used = index.used();
  IndexEntry* const first_entry = used.data();
  IndexEntry* const end = first_entry + used.size();
  IndexEntry* removed = end;
  for (IndexEntry* p = end; p != first_entry; --p) {
    if (p[-1].date_key == kRemovedKey && p[-1].record == record) {
      removed = p - 1;
      break;
    }
  }
  if (removed == end) throw BasicError(err::kSubscriptOutOfRange, "removed entry not found");
  std::rotate(removed, removed + 1, end);
  --index.count;
}

int MonthOf(const std::string& date) {
  return RoundToInt(NumericValue(date.substr(0, 2)));
}

}  // namespace pk
