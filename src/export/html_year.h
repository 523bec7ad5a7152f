// One year on the page: what its entries add up to, month by month and account by account,
// and the sections that show it (balances, incomes, the Expendable account, each account
// with its entries and largest payees, the largest payees of the year).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/by_number.h"
#include "export/entries.h"

namespace pk::html {

using Months = std::vector<int64_t>;  // January first

struct YearFigures {
  // By account 1..40: debits posted to the account (an "EX" one its own, 40 those posted to
  // it), transfers in and out, the balance carried into each begun month.
  PerAccount<Months> spent, moved_in, moved_out, carried;
  PerAccount<std::vector<bool>> carried_known;
  // Each begun month's balance of each account as the monthly budget report gives it
  // (budget - debits + additions), and the months it is known for.
  PerAccount<Months> month_end;
  PerAccount<std::vector<bool>> month_end_known;
  // Every debit charged to the Expendable balance, and the surpluses, shortfalls and
  // corrections of deposits.
  Months expendable_spent, expendable_notes;
  PerIncome<Months> received;
  PerIncome<int> payments;
  std::vector<bool> begun, reached;  // reached: months up to the begun one or the last entry
  // The entries behind each account's months.
  PerAccount<std::vector<std::vector<const Entry*>>> entries;
  int months_begun = 0;
};

YearFigures Figures(const Ledger& ledger);

// The accounts a year shows: those with a name, and deleted ones that still hold money or
// spent some.
std::vector<int> ShownAccounts(const State& s, const YearFigures& f);

// The year's sections, added to `out`; `id` makes the page's anchors unique when several
// years share a page.
void YearSections(std::string& out, const Ledger& ledger, const YearFigures& figures, int year,
                  const std::string& id);

}  // namespace pk::html
