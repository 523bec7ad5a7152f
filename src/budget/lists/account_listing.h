// The two read-only listings of the list window: the debits charged to one account with their
// total, and the entries whose payee or item contains a text. Both page forward only.
#pragma once

#include <string>
#include <string_view>

#include "budget/ui/program.h"

namespace pk {

// The debits whose account key ends in the account's two digits (1..39, or 40), with their
// running total after the last.
void DebitsToAccount(Program& program, int& account);

// Asks for a text of up to ten characters (typed letters become capitals). The selector
// becomes -1 and the text ten blanks, then the typed text unless the user cancels with Esc.
void SearchPrompt(Program& program, int& selector, std::string& text);

// Lists the debit entries matching the text; a blank text returns at once. A key pressed
// while entries that do not match are scanned stops the search.
void TextSearch(Program& program, const std::string& text);

// The matching rule: the text (blanks on the right removed) as typed, in lower case, or with
// its first character kept and the rest in lower case, at any place in the payee or the item.
bool MatchesSearch(std::string_view payee, std::string_view item, std::string_view text);

}  // namespace pk
