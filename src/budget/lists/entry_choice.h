// What the debit and credit edit screens share: choosing a line of the page, the removal
// warning with its double confirmation, the leaving of the screen, and the dropping of a
// removed entry from its month index.
#pragma once

#include <array>
#include <string>

#include "budget/lists/list_line.h"
#include "budget/ui/program.h"

namespace pk {

enum class EntryAction { kLeave, kEdit, kRemove };

struct EntryChoice {
  EntryAction action = EntryAction::kLeave;
  int row = 0;            // screen row of the chosen line
  bool override = false;  // Ctrl+F11 was pressed (only where allowed)
};

// The last used screen row: count + 5 for a short list, else 20.
int LastUsedRow(int count);

// Lets the user pick a line from row 6 to last_row (starting on last_row, wrapping at both
// ends) with Up and Down, then Enter (edit) or Del (remove); Esc leaves. Only the key code is
// examined. With allow_override, Ctrl+F11 sets the override flag silently.
EntryChoice ChooseEntryLine(Program& program, const ListPage& page, int last_row,
                            bool allow_override);

// The warning box beside the chosen row (below it when the row is above 13, else above it):
// lines[0..2] at text_col on its first three inner rows, lines[3] (when not empty) at column
// 18 on the fourth, then "Do you wish to continue (y/N)?" and "Are You Sure (y/N)?". True
// when both answers are Y or y.
bool ConfirmRemoval(Program& program, int row, const std::array<std::string, 4>& lines,
                    int text_col);

// Every way out: the frame's double bars at columns 1 and 80 of the chosen row, and rows
// last_row + 1 to 19 blanked, for the browser to repaint.
void LeaveEntryScreen(Program& program, int row, int last_row);

// The entry number of a chosen row: row - 5 for a short list, else counted back from the
// last row. Out of range of 1..count: BasicError 9.
int ChosenEntry(int count, int row, int last_row, int last_entry);

// After the sort that put the removed entry (date key 1232, record `record`) behind every live
// entry: the count is lowered by one, dropping it. Should a damaged index hold keys sorting
// after it, the removed entry is taken out where it stands instead, so no live entry is lost.
void DropRemovedEntry(MonthIndex& index, int16_t record);

// The month of a stored date text ("MM/DD ").
int MonthOf(const std::string& date);

}  // namespace pk
