#include "budget/files/payee_rules.h"

#include <sys/stat.h>

#include <algorithm>

#include "basic/text.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"

namespace pk {

namespace {

// The next word of `line`, taken off it.
std::string_view Word(std::string_view& line) {
  line = TrimBlanksAndTabs(line);
  const size_t end = std::min(line.find_first_of(" \t"), line.size());
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(end);
  return word;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

size_t Utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The pattern as the payees hold their text: code page 437, letters upper case. UTF-8 is
// decoded (nothing for a character the code page lacks); bytes that are not UTF-8 are taken
// for code page 437 already.
std::optional<std::string> PatternText(std::string_view text) {
  Utf8Decoder utf8;
  std::vector<char32_t> chars;
  size_t decoded = 0;
  for (char c : text)
    if (const auto ch = utf8.Feed(static_cast<unsigned char>(c))) {
      chars.push_back(*ch);
      decoded += Utf8Length(*ch);
    }
  if (utf8.Pending() || decoded != text.size()) return ToUpper(text);
  std::string out;
  for (char32_t ch : chars) {
    const std::optional<uint8_t> byte =
        ch < 0x80 ? std::optional<uint8_t>(static_cast<uint8_t>(ch)) : UnicodeToCp437(ch);
    if (!byte) return std::nullopt;
    out += Upper(static_cast<char>(*byte));
  }
  return out;
}

}  // namespace

std::vector<PayeeRule> ParsePayeeRules(std::string_view bytes) {
  if (bytes.size() > kMaxPayeeRulesBytes) throw PayeeRulesDamaged(0, "larger than rules can be");
  std::vector<PayeeRule> rules;
  for (const UserLine& user : UserFileLines(bytes)) {
    const size_t number = user.number;
    std::string_view line = user.text;
    const auto fail = [&](const std::string& what) { throw PayeeRulesDamaged(number, what); };
    if (user.control) fail("a control character");
    PayeeRule rule;
    rule.line = number;
    const std::string kind = ToLower(std::string(Word(line)));
    if (kind == "account") {
      rule.kind = QueuedEntry::Kind::kDebit;
    } else if (kind == "income") {
      rule.kind = QueuedEntry::Kind::kCredit;
    } else {
      fail("not \"account\" or \"income\"");
    }
    const std::string_view digits = Word(line);
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      fail("no number");
    rule.number = std::stoi(std::string(digits));
    const int most = rule.kind == QueuedEntry::Kind::kDebit ? 40 : 9;
    if (rule.number < 1 || rule.number > most) fail("a number out of range");
    const std::string_view pattern = TrimBlanksAndTabs(line);
    if (pattern.empty() || pattern.size() > kMaxQueueField) fail("no payee pattern");
    const std::optional<std::string> text = PatternText(pattern);
    if (!text) fail("a character that payees cannot hold");
    rule.pattern = *text;
    rules.push_back(std::move(rule));
  }
  return rules;
}

std::vector<PayeeRule> ReadPayeeRules(const Files& files) {
  if (!files.Exists(kPayeeRulesFile)) return {};
  struct stat st {};
  if (files.file_system().Stat(files.Resolve(kPayeeRulesFile), &st) == 0 &&
      static_cast<uintmax_t>(st.st_size) > kMaxPayeeRulesBytes)
    throw PayeeRulesDamaged(0, "larger than rules can be");
  return ParsePayeeRules(files.ReadAll(kPayeeRulesFile));
}

bool PatternMatches(std::string_view pattern, std::string_view payee) {
  // Held anywhere: as if the pattern began and ended with "*". The usual wildcard match,
  // going back to the last "*" on a mismatch.
  const std::string p = "*" + std::string(pattern) + "*";
  size_t i = 0, j = 0, star = std::string::npos, mark = 0;
  while (j < payee.size()) {
    if (i < p.size() && p[i] == '*') {
      star = i++;
      mark = j;
    } else if (i < p.size() && (p[i] == '?' || p[i] == Upper(payee[j]))) {
      ++i;
      ++j;
    } else if (star != std::string::npos) {
      i = star + 1;
      j = ++mark;
    } else {
      return false;
    }
  }
  while (i < p.size() && p[i] == '*') ++i;
  return i == p.size();
}

std::optional<int> RuleNumber(const std::vector<PayeeRule>& rules, QueuedEntry::Kind kind,
                              std::string_view payee, const std::function<bool(int)>& usable) {
  for (const PayeeRule& rule : rules)
    if (rule.kind == kind && PatternMatches(rule.pattern, payee) && usable(rule.number))
      return rule.number;
  return std::nullopt;
}

}  // namespace pk
