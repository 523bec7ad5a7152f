// The message-box texts of the programs, read from their sources: every call of a message-box
// function, with its text resolved from string literals, named constants (kName = "...") and
// members set to a literal (.name = "..."). What cannot be known until the program runs (a
// month name, a number) stays a hole in the text.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pk::doc {

// One piece of a message text: written out, or a hole filled in at run time.
struct TextPart {
  bool hole = false;
  std::string text;  // the literal, or the expression that fills the hole
};

struct MessageText {
  std::string program;  // "pursekep" or "pursekep-convert"
  std::string where;    // file:line of the call
  std::vector<TextPart> parts;
  std::string Shown() const;  // the text with each hole as (expression)
};

// A call whose text could not be found: the reason, and where it is.
struct UnknownText {
  std::string where;
  std::string reason;
};

struct MessageScan {
  std::vector<MessageText> texts;
  std::vector<UnknownText> unknown;
};

// The message-box functions and the program whose boxes they draw.
const std::map<std::string, std::string>& MessageFunctions();

// A source file's text, under the name that the results use for it.
struct SourceFile {
  std::string name;
  std::string text;
};

MessageScan ScanSources(const std::vector<SourceFile>& sources);
std::vector<SourceFile> ReadSources(const std::filesystem::path& root);

}  // namespace pk::doc
