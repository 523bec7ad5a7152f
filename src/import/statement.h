// One entry of a bank statement as the readers give it, whatever the statement's format, and
// what the readers found beside the entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pk::import {

struct StatementEntry {
  int year = 0, month = 0, day = 0;
  int64_t cents = 0;         // money in above 0, money out below 0
  std::string id;            // the statement's own transaction id (OFX FITID); may be empty
  std::string check_number;  // may be empty
  std::string payee;         // code page 437, single blanks, no control characters
  std::string memo;
  size_t line = 0;       // where the entry starts in the statement, for messages
  std::string account;   // the account it belongs to, where the statement names accounts
  bool rounded = false;  // its amount had more than two decimals and was rounded to cents
};

// A part of the statement that gave no entry, and why: an entry that could not be read (the
// rest of the statement was read), or a line that is not an entry (a summary or end mark).
struct LeftOut {
  size_t line = 0;
  std::string reason;        // for the user: "an amount that cannot be read: \"1.2.3\""
  std::string account = {};  // the account it belongs to, where the statement names accounts
};

// A balance as the statement gives it (OFX LEDGERBAL, a CSV balance column).
struct StatementBalance {
  int64_t cents = 0;
  int year = 0, month = 0, day = 0;  // the day it holds for; 0 where the statement omits it
};

// An account the statement holds entries of.
struct StatementAccount {
  std::string id;    // as the statement gives it (OFX ACCTID, a QIF account's name)
  std::string type;  // CHECKING, SAVINGS, CREDITCARD, ... (OFX ACCTTYPE); may be empty
  size_t entries = 0;
  std::optional<StatementBalance> closing_balance;
};

// The entries in the statement's order, and what was read beside them. Used as the vector
// of its entries.
struct Statement : std::vector<StatementEntry> {
  using std::vector<StatementEntry>::vector;

  std::vector<LeftOut> left_out;  // entries that could not be read
  std::vector<LeftOut> skipped;   // lines that are no entries (a summary, an end mark)
  size_t rounded = 0;             // entries whose amount was rounded to cents
  std::optional<StatementBalance> closing_balance;  // of the account the entries are of
  std::vector<StatementAccount> accounts;           // every account found, chosen or not
  // What the reader decided that the user should be told ("the ids repeat: ...").
  std::vector<std::string> notes;
  // True when the order of the dates' numbers could not be told from the dates (every one
  // fits day first and month first alike) and no order was given: the order taken is a
  // guess, and day and month swapped would read them as well.
  bool date_order_guessed = false;
};

// A statement that cannot be read: its message says what and where, for the user.
class StatementError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Limits on what a statement may hold: a year of a household's entries is some thousands,
// a bank's download a few hundred kilobytes. Anything past them is refused, not cut.
constexpr size_t kMaxStatementBytes = 16u << 20;
constexpr size_t kMaxEntries = 50000;
constexpr size_t kMaxLineBytes = 4096;
constexpr size_t kMaxTextBytes = 255;  // a payee or memo as the statement gives it
constexpr size_t kMaxIdBytes = 255;

}  // namespace pk::import
