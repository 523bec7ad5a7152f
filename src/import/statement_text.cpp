#include "import/statement_text.h"

#include <array>
#include <cstdlib>

#include "import/statement.h"
#include "platform/cp437.h"

namespace pk::import {

namespace {

// Windows code page 1252, 0x80-0x9F; the rest of its bytes are Latin-1.
constexpr std::array<char32_t, 32> k1252 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The next UTF-8 character at text[at], advancing at; nothing when the bytes are not UTF-8.
std::optional<char32_t> NextUtf8(std::string_view text, size_t& at) {
  // Plain char may be signed, so bytes are read as unsigned before they are compared and shifted.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  size_t length;
  char32_t ch;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    ch = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    ch = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    ch = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (at + length > text.size()) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    ch = (ch << 6) | (byte(at + i) & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Overlong forms are refused: C0 80 would decode to 0, below the 0x80 that a two-byte form must
  // reach. Surrogates and values past 0x10FFFF fail too. On any failure at still points to the
  // lead byte.
  if (ch < kShortest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
    return std::nullopt;
  at += length;
  return ch;
}

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();)
    if (!NextUtf8(text, at)) return false;
  return true;
}

char Cp437Of(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return static_cast<char>(ch);  // the most of any statement
  if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return ' ';
  if (ch == 0xA0 || ch == 0x2007 || ch == 0x202F) return ' ';
  // Typographic quotes and dashes are folded to ASCII here, before the table lookup, so their
  // result does not depend on the table.
  if (ch == 0x2018 || ch == 0x2019) return '\'';
  if (ch == 0x201C || ch == 0x201D) return '"';
  if (ch == 0x2013 || ch == 0x2014) return '-';
  const std::optional<uint8_t> byte = UnicodeToCp437(ch);
  return byte ? static_cast<char>(*byte) : '?';
}

// The reverse of NextUtf8, with the same length limits: 0x20AC is written as E2 82 AC.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace

// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

StatementLines::StatementLines(std::string_view bytes) : bytes_(bytes) {
  if (bytes_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
}

bool StatementLines::Next(StatementLine& line) {
  while (at_ < bytes_.size()) {
    size_t end = bytes_.find('\n', at_);
    if (end == std::string_view::npos) end = bytes_.size();
    std::string_view text = bytes_.substr(at_, end - at_);
    at_ = end + 1;
    ++number_;
    if (text.size() > kMaxLineBytes)
      throw StatementError("a line longer than " + std::to_string(kMaxLineBytes) + " bytes (line " +
                           std::to_string(number_) + ")");
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (Trimmed(text).empty()) continue;
    line = {number_, text};
    return true;
  }
  return false;
}

std::string CleanText(std::string_view raw) {
  std::string out;
  // Decided once for the whole text: a single byte that breaks UTF-8 makes all of it read as 1252.
  const bool utf8 = IsUtf8(raw);
  for (size_t at = 0; at < raw.size();) {
    char32_t ch;
    if (utf8) {
      // IsUtf8 has walked the same bytes from the same start, so a character is present at each
      // step.
      ch = *NextUtf8(raw, at);
    } else {
      const auto byte = static_cast<unsigned char>(raw[at++]);
      ch = byte >= 0x80 && byte < 0xA0 ? k1252[byte - 0x80] : byte;
    }
    const char c = Cp437Of(ch);
    // A blank is dropped at the start or after another blank, so at most one is left to trim at
    // the end.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string DecodeEntities(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t end = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
    // The highest code point, &#x10FFFF;, has its semicolon 9 places after the ampersand. A
    // semicolon more than 10 places away is taken as ordinary text, and the ampersand stays
    // literal.
    if (end == std::string_view::npos || end - i > 10) {
      out += text[i];
      continue;
    }
    const std::string_view name = text.substr(i + 1, end - i - 1);
    if (name == "amp") {
      out += '&';
    } else if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (name == "nbsp") {
      out += ' ';
    } else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string digits(name.substr(hex ? 2 : 1));
      char* stop = nullptr;
      const unsigned long ch = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
      // strtoul must reach the end of the digits: &#65; gives A, while &#6z; keeps its ampersand
      // and the rest is copied as plain text.
      if (digits.empty() || *stop != '\0' || ch == 0 || ch > 0x10FFFF) {
        out += text[i];
        continue;
      }
      AppendUtf8(out, static_cast<char32_t>(ch));
    } else {
      out += text[i];
      continue;
    }
    // Continues after the semicolon. Decoded output is not scanned again, so &amp;lt; yields &lt;
    // and not a less-than sign.
    i = end;
  }
  return out;
}

std::optional<int64_t> ParseCents(std::string_view text, bool decimal_comma, bool* rounded) {
  std::string_view t = Trimmed(text);
  bool negative = false;
  const auto strip_suffix = [&](std::string_view suffix) {
    if (t.size() >= suffix.size() && t.substr(t.size() - suffix.size()) == suffix) {
      t = Trimmed(t.substr(0, t.size() - suffix.size()));
      return true;
    }
    return false;
  };
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
    negative = true;
    t = Trimmed(t.substr(1, t.size() - 2));
  }
  if (strip_suffix("DR") || strip_suffix("Dr") || strip_suffix("dr")) negative = !negative;
  if (!strip_suffix("CR")) {
    if (!strip_suffix("Cr")) strip_suffix("cr");
  }
  if (!t.empty() && t.back() == '-') {
    negative = !negative;
    t = Trimmed(t.substr(0, t.size() - 1));
  }
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-' ? !negative : negative;
    t = Trimmed(t.substr(1));
  }
  // Currency signs before or after the number: $, and the UTF-8 euro and pound signs.
  for (std::string_view sign : {"$", "\xE2\x82\xAC", "\xC2\xA3", "EUR", "USD"}) {
    if (t.substr(0, sign.size()) == sign) t = Trimmed(t.substr(sign.size()));
    strip_suffix(sign);
  }
  if (!t.empty() && t.front() == '-') {  // "$-12.00"
    negative = !negative;
    t = Trimmed(t.substr(1));
  }
  const char mark = decimal_comma ? ',' : '.';
  const char thousands = decimal_comma ? '.' : ',';
  int64_t whole = 0;
  int64_t fraction = 0;
  int fraction_digits = -1;  // -1: no decimal mark seen
  int digits = 0, significant = 0;
  bool round_up = false, dropped = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      if (fraction_digits >= 0) {
        if (++fraction_digits > 2) {
          if (c == '0') continue;
          if (!rounded) return std::nullopt;  // a third decimal that is not zero
          if (fraction_digits == 3) round_up = c >= '5';
          dropped = true;
          continue;
        }
        fraction = fraction * 10 + (c - '0');
      } else {
        ++digits;
        if (c != '0' || significant > 0) ++significant;
        if (significant > 12) return std::nullopt;
        whole = whole * 10 + (c - '0');
      }
    } else if (c == mark && fraction_digits < 0) {
      fraction_digits = 0;
    } else if ((c == thousands || c == ' ' || c == '\'') && fraction_digits < 0 && digits > 0) {
      // A thousands separator: three digits must follow.
      const auto digit_at = [&](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
      if (!digit_at(i + 1) || !digit_at(i + 2) || !digit_at(i + 3) || digit_at(i + 4))
        return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 && fraction_digits <= 0) return std::nullopt;
  if (fraction_digits == 1) fraction *= 10;
  const int64_t cents = whole * 100 + fraction + (round_up ? 1 : 0);
  if (rounded) *rounded = dropped;
  return negative ? -cents : cents;
}

bool ValidDate(int year, int month, int day) {
  // The month must be in range before it indexes kDays below.
  if (year < 1900 || year > 2199 || month < 1 || month > 12 || day < 1) return false;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Century years are leap only when divisible by 400: 29 February is valid in 2000 but not in
  // 1900.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// The value is built in an int without an overflow check, so max_digits must stay at 9 or below.
// Signs and blanks are refused like any other non-digit.
std::optional<int> Digits(std::string_view text, size_t max_digits) {
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string AtLine(size_t line) {
  return " (line " + std::to_string(line) + ")";
}

}  // namespace pk::import
