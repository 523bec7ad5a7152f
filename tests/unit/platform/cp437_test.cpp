/*
 * Checks the conversions between code page 437 bytes and Unicode characters, against a table of
 * sample rows and against each other. The table serves both directions, except that bytes below
 * 0x20 have a character to show but none that can be typed.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

struct Row {
  uint8_t byte;
  char32_t shown;
};

// A few rows of each part of the code page.
constexpr Row kRows[] = {
    {0x00, U' '}, {0x01, U'☺'}, {0x03, U'♥'}, {0x0D, U'♪'}, {0x18, U'↑'}, {0x19, U'↓'},
    {0x1A, U'→'}, {0x1B, U'←'}, {0x1F, U'▼'}, {0x20, U' '}, {0x41, U'A'}, {0x7E, U'~'},
    {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x82, U'é'}, {0x9E, U'₧'}, {0xA8, U'¿'}, {0xB0, U'░'},
    {0xB3, U'│'}, {0xBA, U'║'}, {0xBB, U'╗'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xDB, U'█'},
    {0xE1, U'ß'}, {0xE6, U'µ'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFD, U'²'}, {0xFF, U'\u00A0'},
};

TEST(Cp437, BytesShowAsTheirCharacters) {
  for (const Row& row : kRows)
    EXPECT_EQ(Cp437ToUnicode(row.byte), row.shown) << "byte " << int{row.byte};
}

TEST(Cp437, TypedCharactersMapBackForPrintableBytes) {
  for (const Row& row : kRows) {
    if (row.byte < 0x20) continue;
    EXPECT_EQ(UnicodeToCp437(row.shown), row.byte) << "byte " << int{row.byte};
  }
}

TEST(Cp437, EveryPrintableByteComesBackFromItsCharacter) {
  // The counter is an int because a uint8_t would wrap from 0xFF to 0 and never end the loop. A
  // full round trip also proves that no two of these bytes share a character.
  for (int byte = 0x20; byte <= 0xFF; ++byte)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(byte))), byte) << byte;
}

TEST(Cp437, CharactersWithoutAPlaceAreNotTyped) {
  // The graphic characters of the control bytes are shown but never typed.
  for (char32_t ch : {U'☺', U'↑', U'←', U'€', U'ő', U'\u0080', U'\u009B', U'😀'})
    EXPECT_FALSE(UnicodeToCp437(ch).has_value()) << static_cast<uint32_t>(ch);
}

}  // namespace
}  // namespace pk
