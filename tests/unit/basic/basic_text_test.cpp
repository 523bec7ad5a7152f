/*
 * Checks the helpers for fixed-width text: fitting to a width, trimming, changing case and testing
 * for blanks. They work on bytes, and a blank means the space character alone, so tabs and NULs
 * are kept as content.
 */
#include <gtest/gtest.h>

#include <string>

#include "basic/text.h"

namespace pk {
namespace {

using namespace std::string_literals;

// The result has exactly the asked width, and a NUL inside the text counts as one character of it.
TEST(FitField, CutsOrPadsWithBlanksOnTheRight) {
  const struct {
    std::string text;
    size_t width;
    std::string field;
  } cases[] = {
      {"RENT", 10, "RENT      "},
      {"Groceries and more", 10, "Groceries "},
      {"", 3, "   "},
      {"abc", 0, ""},
      {"12/25", 6, "12/25 "},
      {"exactly10!", 10, "exactly10!"},
      {"\xb0\0x"s, 4, "\xb0\0x "s},
  };
  for (const auto& c : cases) EXPECT_EQ(FitField(c.text, c.width), c.field) << c.text;
}

TEST(Trim, RemovesOnlyBlanksOnItsSide) {
  EXPECT_EQ(TrimLeft("  a b  "), "a b  ");
  EXPECT_EQ(TrimRight("  a b  "), "  a b");
  EXPECT_EQ(TrimLeft("   "), "");
  EXPECT_EQ(TrimRight("   "), "");
  EXPECT_EQ(TrimLeft(""), "");
  EXPECT_EQ(TrimRight(""), "");
  EXPECT_EQ(TrimLeft("\tx"), "\tx");
  EXPECT_EQ(TrimRight("x\0"s), "x\0"s);
}

// The characters just outside the letter ranges, ` and { or @ and [, would expose a range that is
// one too wide.
TEST(Case, ChangesAsciiLettersOnly) {
  EXPECT_EQ(ToUpper("Rent 12, caf\x82!"), "RENT 12, CAF\x82!");
  EXPECT_EQ(ToLower("RENT 12, \x90Z@["), "rent 12, \x90z@[");
  EXPECT_EQ(ToUpper("`az{"), "`AZ{");
  EXPECT_EQ(ToLower("@AZ["), "@az[");
}

TEST(IsBlank, EmptyOrOnlyBlanks) {
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank("          "));
  EXPECT_FALSE(IsBlank("    x     "));
  EXPECT_FALSE(IsBlank("\t"));
  EXPECT_FALSE(IsBlank("\0"s));
}

}  // namespace
}  // namespace pk
