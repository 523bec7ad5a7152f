// The list window of the List menu, the transaction browser and the account prompt.
#pragma once

#include <string>

#include "budget/ui/program.h"

namespace pk {

// Selector of the list window: 0 the transaction browser, -1 the text search, any other value
// the listing of the debits to that account.
constexpr int kBrowseSelector = 0;
constexpr int kSearchSelector = -1;

// Saves the whole screen, draws the window (rows 4-21), runs the chosen listing and gives
// the screen back.
void ListWindow(Program& program, int& selector, const std::string& search_text);
// Every debit entry, page by page; F5 edits or removes one of the page.
void TransactionBrowser(Program& program);
// Asks for an account number beside the accounts pick list; opens the list window with it
// (blank: the browser) unless cancelled with Esc. `account` receives the number.
void AccountPrompt(Program& program, int& account);

}  // namespace pk
