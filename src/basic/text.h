// Fixed-width fields and small text helpers on code page 437 byte strings.
#pragma once

#include <string>
#include <string_view>

namespace pk {

// Cut to width or pad with blanks on the right.
std::string FitField(std::string_view text, size_t width);
std::string TrimLeft(std::string_view text);   // LTRIM$: leading blanks removed
std::string TrimRight(std::string_view text);  // RTRIM$: trailing blanks removed
std::string ToUpper(std::string_view text);    // UCASE$: ASCII letters only
std::string ToLower(std::string_view text);    // LCASE$: ASCII letters only
bool IsBlank(std::string_view text);           // empty or only blanks

}  // namespace pk
