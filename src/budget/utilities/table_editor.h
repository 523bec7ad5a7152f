// The configuration editors of the accounts and the incomes: one table editor (the list of
// rows with the total beneath it, the types box, the edit menu that saves or cancels every
// change as a whole, and the name, type and amount editors that walk the rows), and the two
// tables' kinds side by side in table_editor.cpp, which say what tells them apart.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// "Accounts Configuration": the 39 budget accounts, twenty at a time, with their names, types
// and budgets, and the Expendable amount beneath them. "Save Changes & Exit" recounts
// AccountCount and writes $config.dat; "Cancel All Changes & Exit" (and Esc) puts the table
// and ExpendableAmount back. A change that would make ExpendableAmount negative is refused.
void EditAccounts(Program& program);

// "Incomes Configuration": the nine incomes with their names, types and amounts, and the
// monthly income beneath them. "Save Changes & Exit" recounts IncomeCount and writes
// $config.dat and $account.bal; "Cancel All Changes & Exit" (and Esc) puts every income and
// MonthlyIncome back. A change that would make ExpendableAmount negative is refused.
void EditIncomes(Program& program);

}  // namespace pk
