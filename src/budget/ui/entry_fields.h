// The fields of an entry as the entry forms and the edit screens lay them out, and their
// colours.
#pragma once

#include <string_view>
#include <vector>

#include "budget/model/entry_checks.h"
#include "budget/ui/field_cycle.h"
#include "budget/ui/program.h"

namespace pk {

// What tells an entry's fields apart from one screen to the next; the date, item and amount
// fields are the same on every screen.
struct EntryLabels {
  const char* id;  // nullptr: the screen has no ID No. field
  const char* payee;
  const char* number;
  int number_width;
};

// The fields in screen order (ID No., date, payee, item, amount, account or income number).
struct EntryFieldTable {
  explicit EntryFieldTable(const EntryLabels& labels);
  std::vector<FieldSpec> specs;
  std::vector<EntryField> holds;  // what each field holds
  // The field that holds `f`, or -1 when the screen has none.
  int FieldOf(EntryField f) const;
};

// The box beside an entry form or edit screen, which also decides the rest of the screen: the
// account balances pop-up (paged with F2) reaches row 2 with 17 accounts or more and row 24
// with 18 or more, so that the title and the footer move to the right; the incomes box
// stays clear of them.
enum class SideBox { kAccountBalances, kIncomes };

// Draws the box beside the form (the balances pop-up from account 1).
void ShowSideBox(Program& program, SideBox side);
// The title and footer beside the box; `right_footer` is the footer's shorter text.
void ShowFormTitle(Program& program, SideBox side, std::string_view title);
void ShowFormFooter(Program& program, SideBox side, std::string_view footer,
                    std::string_view right_footer);

// Field texts are shown in ColorA(5) on ColorB(1).
void SetFieldColours(Program& program);
// Prints text at row, col in the field colours.
void PrintField(Program& program, int row, int col, std::string_view text);

}  // namespace pk
