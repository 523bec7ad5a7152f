// Code page 437, the character set of the DOS screen and of the program's files, and Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pk {

// The character a code page 437 byte shows on the screen. 0x01-0x1F and 0x7F are the IBM
// graphic characters (smileys, card suits, arrows, the house), 0x00 shows as a blank.
char32_t Cp437ToUnicode(uint8_t byte);

// The code page 437 byte of a typed character, for the printable bytes 0x20-0xFF only; nothing
// when the character has no place in the code page (such characters are ignored).
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

// Code page 437 bytes as UTF-8, for today's terminals and tools; control bytes (a tab typed
// into a payee, say) become blanks.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace pk
