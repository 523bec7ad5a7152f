#include "platform/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace pk {
namespace {

TEST(TerminalColours, CgaColoursSwapRedAndBlue) {
  // CGA: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey, +8 bright.
  // ANSI: 0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white, +8 bright.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int cga = 0; cga < 16; ++cga) EXPECT_EQ(CgaToAnsi(cga), ansi[cga]) << cga;
}

TEST(TerminalColours, DepthFollowsWhatTheTerminalHas) {
  EXPECT_EQ(ChooseColourDepth(256, 65536, false), ColourDepth::kSixteen);
  EXPECT_EQ(ChooseColourDepth(16, 129, false), ColourDepth::kSixteen);
  EXPECT_EQ(ChooseColourDepth(16, 128, false), ColourDepth::kEight);
  EXPECT_EQ(ChooseColourDepth(8, 65, false), ColourDepth::kEight);
  EXPECT_EQ(ChooseColourDepth(8, 64, false), ColourDepth::kEightSharingDefault);  // Linux console
  EXPECT_EQ(ChooseColourDepth(8, 63, false), ColourDepth::kNone);
  EXPECT_EQ(ChooseColourDepth(0, 0, false), ColourDepth::kNone);
  EXPECT_EQ(ChooseColourDepth(256, 65536, true), ColourDepth::kNone);  // NO_COLOR
}

TEST(TerminalColours, EachDepthGivesEveryCombinationItsOwnPair) {
  for (ColourDepth depth :
       {ColourDepth::kSixteen, ColourDepth::kEight, ColourDepth::kEightSharingDefault}) {
    std::set<int> pairs;
    std::set<std::pair<int, int>> colours;
    const int foregrounds = depth == ColourDepth::kSixteen ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        const TerminalStyle style = StyleOf(static_cast<uint8_t>(fg + 16 * bg), depth);
        EXPECT_GE(style.pair, depth == ColourDepth::kEightSharingDefault ? 0 : 1);
        EXPECT_LE(style.pair, HighestPair(depth));
        pairs.insert(style.pair);
        colours.insert({style.foreground, style.background});
      }
    }
    EXPECT_EQ(pairs.size(), static_cast<size_t>(foregrounds * 8));
    EXPECT_EQ(colours.size(), static_cast<size_t>(foregrounds * 8));
  }
  // With no pair to spare, light grey on black is left to the default pair 0.
  EXPECT_EQ(StyleOf(0x07, ColourDepth::kEightSharingDefault).pair, 0);
  EXPECT_NE(StyleOf(0x00, ColourDepth::kEightSharingDefault).pair, 0);
}

TEST(TerminalColours, StylesOfSchemeAttributes) {
  // White on blue, yellow on red, black on grey: the program's boxes.
  EXPECT_EQ(StyleOf(23, ColourDepth::kSixteen),
            (TerminalStyle{1 + 7 + 16, 7, 4, false, false, false}));
  EXPECT_EQ(StyleOf(31, ColourDepth::kSixteen).foreground, 15);
  EXPECT_EQ(StyleOf(78, ColourDepth::kSixteen).foreground, 11);  // yellow
  EXPECT_EQ(StyleOf(78, ColourDepth::kSixteen).background, 1);   // red
  // Eight colours: the bright half of the foregrounds is bold.
  const TerminalStyle bright = StyleOf(31, ColourDepth::kEight);
  EXPECT_TRUE(bright.bold);
  EXPECT_EQ(bright.foreground, 7);
  EXPECT_EQ(bright.background, 4);
  // No colours: a coloured background is reverse video, a bright foreground bold.
  EXPECT_EQ(StyleOf(112, ColourDepth::kNone), (TerminalStyle{0, 7, 0, false, false, true}));
  EXPECT_EQ(StyleOf(15, ColourDepth::kNone), (TerminalStyle{0, 7, 0, true, false, false}));
  EXPECT_EQ(StyleOf(7, ColourDepth::kNone), TerminalStyle{});
}

TEST(TerminalColours, BrightBackgroundsBlinkOnTheirDarkHalf) {
  for (ColourDepth depth : {ColourDepth::kSixteen, ColourDepth::kEight,
                            ColourDepth::kEightSharingDefault, ColourDepth::kNone}) {
    const TerminalStyle style = StyleOf(0xE1, depth);  // blue on yellow
    TerminalStyle dark = StyleOf(0x61, depth);         // blue on brown
    EXPECT_TRUE(style.blink);
    EXPECT_FALSE(dark.blink);
    dark.blink = true;
    EXPECT_EQ(style, dark);
  }
}

}  // namespace
}  // namespace pk
