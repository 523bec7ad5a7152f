// How the attribute of a screen cell (foreground + 16 x background, CGA colours) is shown on a
// terminal, for the colours the terminal has.
#pragma once

#include <cstdint>

namespace pk {

// Every depth with colours sets its colours explicitly, so that a terminal with a light default
// background shows the screen as it is; only the Linux console, which has no pair to spare,
// keeps its own default (light grey on black) for light grey on black.
enum class ColourDepth {
  kNone,                 // no colours (or NO_COLOR): bold and reverse video only
  kEightSharingDefault,  // 8 colours, 64 pairs: bright foregrounds in bold
  kEight,                // 8 colours, 65 pairs or more: bright foregrounds in bold
  kSixteen,              // 16 colours, 129 pairs or more: one pair per foreground and background
};

ColourDepth ChooseColourDepth(int colours, int pairs, bool no_color);

// CGA colour numbers count blue as 1 and red as 4, ANSI the other way round.
constexpr int CgaToAnsi(int c) {
  return (c & 1) << 2 | (c & 2) | (c & 4) >> 2 | (c & 8);
}

struct TerminalStyle {
  int pair = 0;                        // the colour pair; 0 is the terminal's default pair
  int foreground = 7, background = 0;  // ANSI colours of the pair
  bool bold = false;
  bool blink = false;  // the top attribute bit, blink on a DOS screen
  bool reverse = false;
  bool operator==(const TerminalStyle&) const = default;
};

// Backgrounds 8-15 are shown as DOS showed them: the dark background and a blinking foreground.
TerminalStyle StyleOf(uint8_t attr, ColourDepth depth);

// The highest pair number StyleOf gives for the depth.
int HighestPair(ColourDepth depth);

}  // namespace pk
