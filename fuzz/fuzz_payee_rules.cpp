// pursekep.rul: rules that read hold sound fields, and each rule's pattern matches a payee
// made from it (its "*" left out, its "?" as a letter); matching never runs away.
#include "budget/files/payee_rules.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  const std::string bytes = fuzz::Bytes(data, size);
  std::vector<PayeeRule> rules;
  try {
    rules = ParsePayeeRules(bytes);
  } catch (const PayeeRulesDamaged& e) {
    fuzz::Require(e.line <= bytes.size() + 1, "a damaged line lies inside the file");
    return 0;
  }
  for (const PayeeRule& rule : rules) {
    const int most = rule.kind == QueuedEntry::Kind::kDebit ? 40 : 9;
    fuzz::Require(rule.number >= 1 && rule.number <= most, "a rule's number is in range");
    fuzz::Require(!rule.pattern.empty() && rule.pattern.size() <= kMaxQueueField,
                  "a rule's pattern is there and fits a payee");
    std::string payee;
    for (char c : rule.pattern)
      if (c != '*') payee += c == '?' ? 'Q' : c;
    fuzz::Require(PatternMatches(rule.pattern, payee), "a pattern matches its own text");
    // The file's own bytes as a payee: any answer, but an answer.
    (void)PatternMatches(rule.pattern, std::string_view(bytes).substr(0, 255));
  }
  return 0;
}
