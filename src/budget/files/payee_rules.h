// pursekep.rul: the user's payee rules, which say what account (for checks and debits) or
// income (for deposits) the entry forms suggest when F7 brings in an entry from the bank. A
// plain text file the user writes beside the data files (the numbers it names are this
// folder's accounts and incomes); the program only reads it, and the DOS program never sees
// it. One rule a line, the first that matches wins:
//
//   # payee rules
//   account 3  SHELL
//   account 12 *AMAZON*MKTPLACE
//   income 1   ACME*PAYROLL
//
// "account" or "income", the number, then the payee pattern: the rest of the line. A pattern
// matches a payee that holds it anywhere, letters compared without case; "*" stands for any
// run of characters and "?" for any one. Blank lines and lines that begin with "#" are
// passed over. The file is UTF-8 (or code page 437, as the payees are).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "budget/files/import_queue.h"
#include "platform/files.h"

namespace pk {

constexpr std::string_view kPayeeRulesFile = "pursekep.rul";
constexpr size_t kMaxPayeeRulesBytes = 64 * 1024;

struct PayeeRule {
  QueuedEntry::Kind kind = QueuedEntry::Kind::kDebit;  // debit: an account; credit: an income
  int number = 0;                                      // account 1-40, income 1-9
  std::string pattern;                                 // code page 437, upper case
  size_t line = 0;

  bool operator==(const PayeeRule&) const = default;
};

// A rules file that is not one; `line` is the first line that is no rule (0: the whole file).
class PayeeRulesDamaged : public std::runtime_error {
 public:
  PayeeRulesDamaged(size_t line, const std::string& what) : std::runtime_error(what), line(line) {}
  size_t line;
};

std::vector<PayeeRule> ParsePayeeRules(std::string_view bytes);

// The rules of a folder; none when it has no pursekep.rul. Raises PayeeRulesDamaged for a
// file that is not one (larger than kMaxPayeeRulesBytes, a line that is no rule), BasicError
// when it cannot be read.
std::vector<PayeeRule> ReadPayeeRules(const Files& files);

// True when the pattern matches the payee (held anywhere in it, "*" and "?" as said above).
bool PatternMatches(std::string_view pattern, std::string_view payee);

// The number of the first rule of the kind whose pattern matches the payee and whose number
// `usable` takes (an account or income that exists); nothing when none does.
std::optional<int> RuleNumber(const std::vector<PayeeRule>& rules, QueuedEntry::Kind kind,
                              std::string_view payee, const std::function<bool(int)>& usable);

}  // namespace pk
