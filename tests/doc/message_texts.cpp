/*
 * Finds the message-box calls in C++ source text and works out what each can display, with regular
 * expressions and bracket counting instead of a parser. ScanSources first collects the constants
 * of all the files, then cuts each call into arguments and hands the second to Resolve, which
 * breaks the expression down recursively to literals, known names and holes. Results travel as
 * lists of alternatives, so one call can yield several texts. ReadSources supplies the files from
 * disk, but the scan itself works on text in memory.
 */
#include "message_texts.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace pk::doc {
namespace {

using Alternatives = std::vector<std::vector<TextPart>>;

// Skips a string or character literal that starts at text[i]; returns the index after it.
size_t SkipQuoted(const std::string& text, size_t i) {
  const char quote = text[i++];
  while (i < text.size() && text[i] != quote) i += text[i] == '\\' ? 2 : 1;
  // For an unterminated literal this lies past text.size(); the callers' substr clamps the length
  // and their loops then end.
  return i + 1;
}

// The arguments of the call whose opening parenthesis is at text[open], split at the commas
// outside brackets and literals; `end` is set after the closing parenthesis.
std::vector<std::string> CallArguments(const std::string& text, size_t open, size_t& end) {
  std::vector<std::string> args;
  std::string current;
  int depth = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    // Literals are copied whole, so the comma and brackets in "Save (Y/N), or Esc" neither split
    // the argument nor change the depth.
    if (c == '"' || c == '\'') {
      const size_t after = SkipQuoted(text, i);
      current += text.substr(i, after - i);
      i = after - 1;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') {
      // depth leaves out the call's own parenthesis, so a closing bracket at depth 0 ends the
      // call. An empty list still gives one argument, the empty string.
      if (depth == 0) {
        args.push_back(current);
        end = i + 1;
        return args;
      }
      --depth;
    }
    if (c == ',' && depth == 0) {
      args.push_back(current);
      current.clear();
      continue;
    }
    current += c;
  }
  // Text that ends before the call closes gives no arguments, and ScanSources then reports the
  // call as unknown.
  end = text.size();
  return {};
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Splits at each top-level occurrence of `sep` (outside brackets and literals).
std::vector<std::string> SplitTopLevel(const std::string& text, char sep) {
  // Starting with one empty piece means text without `sep` comes back as a single piece; Resolve
  // decides by these counts.
  std::vector<std::string> pieces(1);
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const size_t after = SkipQuoted(text, i);
      pieces.back() += text.substr(i, after - i);
      i = after - 1;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    // A "::" is copied as a unit, so "ns::kA : ns::kB" divides only at the lone colon.
    if (sep == ':' && c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
      pieces.back() += "::";
      ++i;
      continue;
    }
    if (c == sep && depth == 0) {
      pieces.emplace_back();
      continue;
    }
    pieces.back() += c;
  }
  return pieces;
}

// The value of one or more adjacent string literals, or false when `expr` is not only that.
bool LiteralValue(const std::string& expr, std::string& value) {
  value.clear();
  size_t i = 0;
  bool any = false;
  while (true) {
    while (i < expr.size() && std::isspace(static_cast<unsigned char>(expr[i]))) ++i;
    // Reaching the end succeeds only after a literal was read, so an empty expression is refused.
    // When the result is false, value may hold part of a text and must not be used.
    if (i == expr.size()) return any;
    if (expr[i] != '"') return false;
    for (++i; i < expr.size() && expr[i] != '"'; ++i) {
      if (expr[i] == '\\' && i + 1 < expr.size()) {
        const char e = expr[++i];
        value += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        value += expr[i];
      }
    }
    if (i == expr.size()) return false;
    ++i;
    any = true;
  }
}

// Both tables are keyed by the bare name across all files. A name given different literals in two
// places keeps both, and Resolve offers each as an alternative.
struct Constants {
  std::map<std::string, std::vector<std::string>> named;    // kName = "..."
  std::map<std::string, std::vector<std::string>> members;  // .name = "..."
};

Constants FindConstants(const std::vector<SourceFile>& sources) {
  static const std::regex named(
      R"(\b(k[A-Z]\w*)\s*(?:\[\s*\])?\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+))");
  static const std::regex member(R"(\.(\w+)\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+))");
  Constants found;
  for (const SourceFile& file : sources) {
    // One loop serves both tables because each pattern captures the name in group 1 and the
    // literals in group 2.
    for (auto [re, table] : {std::pair{&named, &found.named}, {&member, &found.members}}) {
      for (std::sregex_iterator it(file.text.begin(), file.text.end(), *re), end; it != end; ++it) {
        std::string value;
        if (LiteralValue((*it)[2].str(), value)) {
          auto& values = (*table)[(*it)[1].str()];
          if (std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(value);
        }
      }
    }
  }
  return found;
}

// Pairs each left alternative with each right one, so 2 and 3 give 6; if either side is empty, so
// is the result.
Alternatives Join(const Alternatives& left, const Alternatives& right) {
  Alternatives joined;
  for (const auto& a : left)
    for (const auto& b : right) {
      auto parts = a;
      parts.insert(parts.end(), b.begin(), b.end());
      joined.push_back(parts);
    }
  return joined;
}

// Tests run from the loosest-binding operator inwards. In "Save " + (ok ? "now" : "later") the ?
// sits inside brackets, so + splits first; the second piece then loses its parentheses and splits
// into its branches, giving "Save now" and "Save later".
Alternatives Resolve(const std::string& raw, const Constants& constants) {
  const std::string expr = Trim(raw);
  // cond ? a : b gives either text.
  if (const auto question = SplitTopLevel(expr, '?'); question.size() == 2) {
    const auto branches = SplitTopLevel(question[1], ':');
    if (branches.size() == 2) {
      Alternatives both = Resolve(branches[0], constants);
      const Alternatives other = Resolve(branches[1], constants);
      both.insert(both.end(), other.begin(), other.end());
      return both;
    }
  }
  if (const auto pieces = SplitTopLevel(expr, '+'); pieces.size() > 1) {
    // A single alternative without parts is the neutral start for Join; an empty list would make
    // the whole sum empty.
    Alternatives joined{{}};
    for (const std::string& piece : pieces) joined = Join(joined, Resolve(piece, constants));
    return joined;
  }
  if (std::string value; LiteralValue(expr, value)) return {{TextPart{false, value}}};
  static const std::regex wrapped(R"(^(?:std::)?(?:string|string_view)\s*[({]([\s\S]*)[)}]$)");
  if (std::smatch m; std::regex_match(expr, m, wrapped)) return Resolve(m[1].str(), constants);
  // A sum such as (a) + (b) was already split above, so its first and last characters are not
  // mistaken here for one pair.
  if (expr.size() > 2 && expr.front() == '(' && expr.back() == ')')
    return Resolve(expr.substr(1, expr.size() - 2), constants);
  // A name: a constant, a member set to literals, or a hole.
  static const std::regex name(R"(^(?:[A-Za-z_]\w*(?:::|\.|->))*([A-Za-z_]\w*)$)");
  if (std::smatch m; std::regex_match(expr, m, name)) {
    const std::string last = m[1].str();
    const bool is_member =
        expr.find('.') != std::string::npos || expr.find("->") != std::string::npos;
    // Only the last name counts: box.title takes the literals set to .title in any file, whatever
    // the object.
    const auto& table = is_member ? constants.members : constants.named;
    if (auto it = table.find(last); it != table.end()) {
      Alternatives values;
      for (const std::string& v : it->second) values.push_back({TextPart{false, v}});
      return values;
    }
  }
  // The hole keeps its source expression, so Shown prints an unresolved month as (month).
  return {{TextPart{true, expr}}};
}

int LineOf(const std::string& text, size_t pos) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + pos, '\n'));
}

}  // namespace

std::string MessageText::Shown() const {
  std::string shown;
  for (const TextPart& part : parts) shown += part.hole ? "(" + part.text + ")" : part.text;
  return shown;
}

const std::map<std::string, std::string>& MessageFunctions() {
  static const std::map<std::string, std::string> functions = {
      {"ShowMessage", "pursekep"},
      {"FatalMessage", "pursekep"},
      {"ShowConverterMessage", "pursekep-convert"},
  };
  return functions;
}

MessageScan ScanSources(const std::vector<SourceFile>& sources) {
  // Gathered from all files before any call is resolved, since a constant may stand in a file that
  // comes later in the list.
  const Constants constants = FindConstants(sources);
  // Keep these names in step with MessageFunctions: at() below throws for a name missing there,
  // and a name missing here is not searched for.
  static const std::regex call(R"(\b(ShowMessage|FatalMessage|ShowConverterMessage)\s*\()");
  MessageScan scan;
  for (const SourceFile& file : sources) {
    const std::string& text = file.text;
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
      // The match ends with the parenthesis: found at 10 with length 13, it puts open at 22.
      const size_t open = it->position() + it->length() - 1;
      // Not a call: a line comment.
      const size_t line_start = text.rfind('\n', it->position()) + 1;
      // On the first line rfind returns npos, and adding 1 wraps it to 0, the start of the text.
      if (text.substr(line_start, it->position() - line_start).find("//") != std::string::npos)
        continue;
      size_t after = 0;
      const auto args = CallArguments(text, open, after);
      const std::string where = file.name + ":" + std::to_string(LineOf(text, it->position()));
      // A declaration or definition names the parameter's type: Program& program, ...
      if (!args.empty() && args[0].find('&') != std::string::npos) continue;
      if (args.size() < 2) {
        scan.unknown.push_back({where, "the call has no text argument"});
        continue;
      }
      for (auto& parts : Resolve(args[1], constants)) {
        // Checked for each alternative, so one branch can be unknown while the other is kept. A
        // text of holes alone would become ".+" in EntryMatches and fit any entry.
        const bool any_text =
            std::any_of(parts.begin(), parts.end(), [](const TextPart& p) { return !p.hole; });
        MessageText message{MessageFunctions().at((*it)[1].str()), where, parts};
        if (!any_text) {
          scan.unknown.push_back({where, "its text \"" + message.Shown() +
                                             "\" is not a literal, a kName constant or a "
                                             "member set to a literal"});
          continue;
        }
        scan.texts.push_back(std::move(message));
      }
    }
  }
  return scan;
}

std::vector<SourceFile> ReadSources(const std::filesystem::path& root) {
  std::vector<SourceFile> sources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    sources.push_back({std::filesystem::relative(entry.path(), root).generic_string(), text.str()});
  }
  // Directory iteration has no specified order; sorting by name keeps the scan's results in the
  // same order between runs.
  std::sort(sources.begin(), sources.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
  return sources;
}

}  // namespace pk::doc
