// One entry of a bank statement as the readers give it, whatever the statement's format.
#pragma once

#include <cstddef>
#include <cstdint>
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
  size_t line = 0;  // where the entry starts in the statement, for messages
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

using Statement = std::vector<StatementEntry>;

}  // namespace pk::import
