// Text and number conventions shared by the statement readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pk::import {

// A statement's text as code page 437: UTF-8 when the bytes are valid UTF-8, else Windows
// code page 1252. Characters the code page lacks become "?"; control characters become
// blanks; runs of blanks become one; leading and trailing blanks go.
std::string CleanText(std::string_view raw);

// Entities of SGML and XML text (&amp; &lt; &gt; &quot; &apos; &#NN; &#xNN;) decoded to UTF-8.
std::string DecodeEntities(std::string_view text);

// An amount in cents: an optional sign (or parentheses, or a trailing minus, or CR/DR), a
// currency sign, digits with thousands separators, and up to two decimals after the decimal
// mark ("." or, with decimal_comma, ","); further decimals must be zeros. Nothing when the
// text is not such an amount or its size is past 10^12 (leading zeros do not count).
// With `rounded`, any number of decimals is read and rounded half away from zero to cents,
// and *rounded tells whether a digit other than zero was dropped.
std::optional<int64_t> ParseCents(std::string_view text, bool decimal_comma,
                                  bool* rounded = nullptr);

// True when year, month and day make a calendar date of years 1900 to 2199.
bool ValidDate(int year, int month, int day);

// Whole number of at most max_digits digits; nothing otherwise.
std::optional<int> Digits(std::string_view text, size_t max_digits);

std::string_view Trimmed(std::string_view text);

// " (line N)": where a message's fault stands in the statement.
std::string AtLine(size_t line);

// A line of a statement and its number (from 1), without its line end.
struct StatementLine {
  size_t number = 0;
  std::string_view text;
};

// The lines of a statement that are not blank, one at a time, so that no copy of them all is
// kept; a byte order mark at the start is passed over. Raises StatementError for a line
// longer than kMaxLineBytes.
class StatementLines {
 public:
  explicit StatementLines(std::string_view bytes);
  bool Next(StatementLine& line);

 private:
  std::string_view bytes_;
  size_t at_ = 0, number_ = 0;
};

}  // namespace pk::import
