// The figures of the monthly budget report and the account report, worked out before a line
// is printed, so that a total can be checked on its own and the report only lays them out.
// Sums are kept in single precision and added in double, as the reports always have.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "budget/model/state.h"

namespace pk {

// What the figures need of an entry's record: its ID No. and the value of its amount text.
struct EntryAmount {
  std::string id;
  float amount = 0;
};

// One line of an account in the monthly report: the month-index entry, and whether it is
// money charged to the account (a debit, a transfer out) or added to it (a transfer in, a
// carried balance, an income surplus).
struct ReportEntryLine {
  int entry = 0;
  bool addition = false;
};

// One account's part of the monthly report.
struct AccountMonth {
  int account = 0;                     // 1..39, or kExpendable
  std::vector<ReportEntryLine> lines;  // in index order
  float debits = 0;                    // what was charged to it
  float additions = 0;                 // what was added to it
  bool sub_account = false;            // an Expendable sub-account: marked "*", no budget
  bool total_shown = false;            // its total block is printed
  float budgeted = 0;                  // the month's budget (weekly: budget * 52 / 12)
  float balance = 0;                   // budgeted - debits + additions; 0 for a sub-account
};

struct MonthlyFigures {
  // Every account 1..AccountCount (at most 39) that is not deleted, then the Expendable
  // account, whose debits include what its sub-accounts spent and whose budget is
  // ExpendableAmount.
  std::vector<AccountMonth> accounts;
  float sub_accounts_total = 0;  // what the Expendable sub-accounts spent
  float total_debits = 0;        // of every account, the sub-accounts within Expendable's
  float total_balance = 0;
};

// The first and last debit month-index entries of the month: from the first entry of the
// month to the entry before the first one of a later month. Nothing when the month has no
// entry.
std::optional<std::pair<int, int>> MonthRange(const State& state, int month);

// The monthly figures of the month-index entries first..last (the entries of one month);
// records[i] is the record of entry first + i.
MonthlyFigures ComputeMonthlyFigures(const State& state, int first, int last,
                                     const std::vector<EntryAmount>& records);

// The account report of one account: its debit entries in index order (transfers out of it
// left out) and their total.
struct AccountReportFigures {
  std::vector<int> entries;
  float total = 0;
};

// The month-index entries that belong in the account report of `account` (1..39 or 40) and
// whose records must be read: every entry charged to it, in index order.
std::vector<int> EntriesChargedTo(const State& state, int account);
// The figures, from the records of EntriesChargedTo (records[i] of entry charged[i]).
AccountReportFigures ComputeAccountReportFigures(const std::vector<int>& charged,
                                                 const std::vector<EntryAmount>& records);

}  // namespace pk
