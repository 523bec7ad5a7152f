// Field checks and completions shared by the debit and credit entry forms.
#pragma once

#include <string>
#include <string_view>

#include "budget/ui/program.h"

namespace pk {

// Field texts are shown in ColorA(5) on ColorB(1).
void SetFieldColours(Program& program);
// Prints text at row, col in the field colours.
void PrintField(Program& program, int row, int col, std::string_view text);

// The date field as it is left: "%" anywhere is refused; a blank field takes WorkingDate;
// anything else must be a valid month and day, and becomes MM/DD. The date is printed; one
// outside the begun month is refused after a one-second pause with "This month has not been
// begun!" (a later month) or "This month has been closed out!". An accepted date becomes
// WorkingDate. Returns false when refused (the notice has been shown).
bool CheckDateField(Program& program, std::string& date, int row, int col);

// The amount field as it is left: "%" anywhere or a value above 9999.99 is refused with the
// invalid-entry notice; otherwise the value is printed over the field with "$####.##".
bool CheckAmountField(Program& program, const std::string& amount, int row, int col);

// Completion from a memorized entry: a blank field takes the memorized text (an empty slot
// becomes blanks of the field's width, which then stay in the slot).
void RecallText(std::string& field, std::string& memo);
// A blank amount field takes the memorized amount as plain text without its sign blank,
// padded to the field, and shows it with "$####.##".
void RecallAmount(Program& program, std::string& field, float memo, int row, int col);

}  // namespace pk
