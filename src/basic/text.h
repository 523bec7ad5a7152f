// Fixed-width fields and small text helpers on code page 437 byte strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pk {

// Cut to width or pad with blanks on the right.
std::string FitField(std::string_view text, size_t width);
std::string TrimLeft(std::string_view text);   // LTRIM$: leading blanks removed
std::string TrimRight(std::string_view text);  // RTRIM$: trailing blanks removed
std::string ToUpper(std::string_view text);    // UCASE$: ASCII letters only
std::string ToLower(std::string_view text);    // LCASE$: ASCII letters only
bool IsBlank(std::string_view text);           // empty or only blanks

// Leading and trailing blanks and tabs removed.
std::string_view TrimBlanksAndTabs(std::string_view text);

// A line of a text file the user writes (payee rules, bank profiles), with its number from 1,
// without its line end (LF or CRLF) and trimmed of blanks and tabs.
struct UserLine {
  size_t number = 0;
  std::string_view text;
  bool control = false;  // it holds a control character other than a tab
};
// The lines that say something: blank lines and lines that begin with "#" are passed over.
std::vector<UserLine> UserFileLines(std::string_view bytes);

}  // namespace pk
