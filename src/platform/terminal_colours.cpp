/*
 * Picks the richest colour depth the terminal can hold, then turns cell attributes into a colour
 * pair and video flags for that depth. The limits in HighestPair must match the numbering in
 * StyleOf, since ChooseColourDepth relies on them.
 */
#include "platform/terminal_colours.h"

namespace pk {

ColourDepth ChooseColourDepth(int colours, int pairs, bool no_color) {
  if (no_color) return ColourDepth::kNone;
  // The pair count includes pair 0, so it must exceed the highest number used: 64 pairs end at 63,
  // too few for kEight.
  if (colours >= 16 && pairs > HighestPair(ColourDepth::kSixteen)) return ColourDepth::kSixteen;
  if (colours >= 8 && pairs > HighestPair(ColourDepth::kEight)) return ColourDepth::kEight;
  if (colours >= 8 && pairs > HighestPair(ColourDepth::kEightSharingDefault))
    return ColourDepth::kEightSharingDefault;
  return ColourDepth::kNone;
}

int HighestPair(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kSixteen:
      return 128;
    case ColourDepth::kEight:
      return 64;
    case ColourDepth::kEightSharingDefault:
      return 63;
    case ColourDepth::kNone:
      break;
  }
  return 0;
}

TerminalStyle StyleOf(uint8_t attr, ColourDepth depth) {
  const int fg = attr & 15;
  const int bg = (attr >> 4) & 7;
  TerminalStyle style;
  style.blink = (attr & 0x80) != 0;
  switch (depth) {
    case ColourDepth::kSixteen:
      // Attribute 0x1E has foreground 14 and background 1, giving pair 1 + 14 + 16 = 31; the
      // largest is 1 + 15 + 112 = 128.
      style.pair = 1 + fg + 16 * bg;
      style.foreground = CgaToAnsi(fg);
      style.background = CgaToAnsi(bg);
      break;
    case ColourDepth::kEight:
    case ColourDepth::kEightSharingDefault: {
      // The bright bit is left out here and becomes bold, so 0x1E gives 6 + 8 = 14.
      const int combination = (fg & 7) + 8 * bg;
      if (depth == ColourDepth::kEight) {
        style.pair = 1 + combination;
      } else {
        // Pairs 0-63: light grey on black is the default pair 0, black on black takes the
        // pair 7 it leaves free.
        style.pair = combination == 7 ? 0 : combination == 0 ? 7 : combination;
      }
      style.foreground = CgaToAnsi(fg & 7);
      style.background = CgaToAnsi(bg);
      style.bold = (fg & 8) != 0;
      break;
    }
    case ColourDepth::kNone:
      style.bold = (fg & 8) != 0;
      style.reverse = bg != 0;
      break;
  }
  return style;
}

}  // namespace pk
