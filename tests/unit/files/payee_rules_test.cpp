// pursekep.rul: the rules a user writes, the lines that are none, and what a pattern matches.
#include "budget/files/payee_rules.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

using K = QueuedEntry::Kind;

TEST(PayeeRules, ReadsTheRulesAUserWrites) {
  const std::vector<PayeeRule> rules = ParsePayeeRules(
      "# payee rules\r\n"
      "\n"
      "account 3  Shell\r\n"
      "  account\t12\t*amazon* mktplace  \n"
      "INCOME 1 ACME*PAYROLL\n"
      "account 40 Caf\xC3\xA9\n"     // UTF-8 e-acute, 0x82 in code page 437
      "account 7 Caf\x82 Central");  // code page 437 already, no last line end
  const std::vector<PayeeRule> expected = {
      {K::kDebit, 3, "SHELL", 3},           {K::kDebit, 12, "*AMAZON* MKTPLACE", 4},
      {K::kCredit, 1, "ACME*PAYROLL", 5},   {K::kDebit, 40, "CAF\x82", 6},
      {K::kDebit, 7, "CAF\x82 CENTRAL", 7},
  };
  EXPECT_EQ(rules, expected);
}

TEST(PayeeRules, ALineThatIsNoRuleIsNamed) {
  const struct {
    const char* bytes;
    size_t line;
    const char* what;
  } cases[] = {
      {"account 3 SHELL\nacount 4 BP\n", 2, "not \"account\" or \"income\""},
      {"account SHELL\n", 1, "no number"},
      {"account 41 SHELL\n", 1, "out of range"},
      {"income 10 ACME\n", 1, "out of range"},
      {"account 0 SHELL\n", 1, "out of range"},
      {"account 3\n", 1, "no payee pattern"},
      {"account 3   \n", 1, "no payee pattern"},
      {"# fine\naccount 3 SH\x01LL\n", 2, "a control character"},
      {"account 3 \xE2\x82\xAC\n", 1, "a character that payees cannot hold"},  // the euro sign
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    try {
      ParsePayeeRules(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const PayeeRulesDamaged& e) {
      EXPECT_EQ(e.line, c.line);
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ParsePayeeRules(std::string(kMaxPayeeRulesBytes + 1, '#')), PayeeRulesDamaged);
}

TEST(PayeeRules, APatternMatchesAPayeeThatHoldsItAnywhere) {
  const struct {
    const char* pattern;
    const char* payee;
    bool matches;
  } cases[] = {
      {"SHELL", "POS 4411 SHELL OIL 0042", true},
      {"SHELL", "Shell", true},
      {"SHELL OIL", "SHELL  OIL", false},
      {"*AMAZON*MKTPLACE", "AMAZON.COM MKTPLACE PMTS", true},
      {"AMAZON*MKTPLACE", "MKTPLACE AMAZON", false},
      {"WALGREENS #????", "WALGREENS #1234 SPRINGFIELD", true},
      {"WALGREENS #????", "WALGREENS #12", false},
      {"A*A*A*B", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", false},
      {"**", "", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PatternMatches(c.pattern, c.payee), c.matches) << c.pattern << " / " << c.payee;
}

TEST(PayeeRules, TheFirstRuleOfTheKindWithANumberInUseWins) {
  const std::vector<PayeeRule> rules = ParsePayeeRules(
      "income 2 SHELL\n"
      "account 9 SHELL OIL\n"  // an account that is not there
      "account 4 SHELL\n"
      "account 3 SHELL\n");
  const auto in_use = [](int n) { return n != 9; };
  EXPECT_EQ(RuleNumber(rules, K::kDebit, "POS SHELL OIL", in_use), 4);
  EXPECT_EQ(RuleNumber(rules, K::kCredit, "SHELL REFUND", in_use), 2);
  EXPECT_EQ(RuleNumber(rules, K::kDebit, "BP", in_use), std::nullopt);
}

}  // namespace
}  // namespace pk
