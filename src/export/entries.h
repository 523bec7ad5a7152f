// The live entries of a budget folder in date order, each with its meaning spelled out: what
// kind of entry it is, which account or income it concerns and how much money it moves.
// The formats are written from these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "budget/model/entry_kinds.h"
#include "budget/model/money_rules.h"
#include "export/budget_folder.h"

namespace pk {

struct Entry {
  EntryKind kind = EntryKind::kDebit;
  int month = 1, day = 1;  // as stored, MM/DD
  std::string id;          // the ID No. typed by the user; empty for "...." and program marks
  std::string payee;       // payee or "from", code page 437, trailing blanks removed
  std::string item;
  // The amount with the sign of its effect on `account`: negative for money leaving it (a
  // debit, a transfer's giver, a shortfall), positive for money coming in; a carried
  // balance is the balance itself; a begun month is 0.
  int64_t cents = 0;
  int account = 0;    // account 1..40, or the income 1..9 of a credit
  int charged = 0;    // the envelope a debit is charged to (40 for the "EX" accounts)
  int receiving = 0;  // the account receiving a transfer
  bool from_credits = false;
  int record = 0;  // record number in its file
};

struct Ledger {
  const BudgetFolder* folder = nullptr;
  std::vector<Entry> entries;  // date order; on a day, the begun month and carried balances first
};

// Raises ExportError naming the record when a live entry cannot be understood.
Ledger ReadEntries(const BudgetFolder& folder);

// Money helpers shared by the formats.
int64_t CentsOf(float value);
// The budget an account gets when a month is begun, in cents (MonthlyBudget; an Expendable
// sub-account none, the Expendable account ExpendableAmount).
int64_t MonthlyBudgetCents(const State& state, int account);
std::string KindName(EntryKind kind);

}  // namespace pk
