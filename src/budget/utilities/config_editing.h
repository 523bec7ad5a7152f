// What the incomes and accounts editors share: their edit menu, the footer of their field
// editors, the movement after a field edit and the amount field.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "budget/ui/program.h"

namespace pk {

// The list lines and the texts of both editors are printed in ColorB(5) on ColorA(5).
void ListColours(Program& program);

// The footer while a field is edited: " ↑↓ to Select   <ENTER> = Menu ".
std::string FieldFooterText();

// Where the key that ended a field edit leads: Esc and Enter back to the menu, Up to the
// previous line, any other key to the next one.
enum class FieldExit { kMenu, kPrevious, kNext };
FieldExit ExitOf(Key k);

// An amount as its field text: the plain text without the blank before a value that is not
// negative, padded with blanks to 7 characters (never cut, so the value survives an Enter).
std::string AmountFieldText(float amount);

// The seven-character amount field at `row`, column 30, edited until `take` accepts the typed
// value: a "%" anywhere or a value above 9999.99 gives the invalid-entry notice and a blank
// field; a value `take` refuses (it has told the user) puts the text back as it was before
// the edit. Returns the key that ended the accepted edit.
Key EditAmountField(Program& program, float amount, int row,
                    const std::function<bool(float value)>& take);

// The edit menu of both editors: five items framed from row 12, column 44 in BoxAttr(2), the
// first highlighted. Up and Down move with wrap-around; Enter performs the highlighted item,
// Esc item 4; F2 calls on_f2 (when given). `perform` carries an item out and returns the item
// to highlight next, or 0 to leave the menu.
void RunConfigEditMenu(Program& program, const std::array<std::string, 5>& items,
                       const std::function<int(int item)>& perform,
                       const std::function<void()>& on_f2 = {});

}  // namespace pk
