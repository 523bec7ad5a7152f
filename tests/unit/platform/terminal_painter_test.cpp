// The painter's bytes, with readable stand-ins for the terminal's sequences: <r,c> a cursor
// move, <Gc> a move along the row, <H> home, [f] and {b} colours, ! reset, B bold, K blink,
// R reverse.
#include "platform/terminal_painter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace pk {
namespace {

TerminalSequences Readable() {
  TerminalSequences seq;
  seq.move = [](int row, int col) {
    return "<" + std::to_string(row) + "," + std::to_string(col) + ">";
  };
  seq.column = [](int col) { return "<G" + std::to_string(col) + ">"; };
  seq.home = "<H>";
  seq.foreground = [](int c) { return "[" + std::to_string(c) + "]"; };
  seq.background = [](int c) { return "{" + std::to_string(c) + "}"; };
  seq.reset = "!";
  seq.bold = "B";
  seq.blink = "K";
  seq.reverse = "R";
  return seq;
}

// A painter that has sent `screen` to a freshly cleared 80x25 terminal.
TerminalPainter SentOnce(const Screen& screen, ColourDepth depth = ColourDepth::kSixteen,
                         bool utf8 = true) {
  TerminalPainter painter(Readable(), depth, utf8);
  painter.Cleared();
  painter.Update(screen, TerminalPlace{});
  return painter;
}

Screen HiddenCursor() {
  Screen screen;
  screen.ShowCursor(false);
  return screen;
}

TEST(TerminalPainter, MovingAHighlightSendsTheTwoLinesAndNothingAfterThem) {
  Screen screen = HiddenCursor();
  screen.Color(1, 3);  // blue on cyan
  screen.PrintAt(9, 27, "  One  ");
  screen.Color(15, 0);  // white on black: the highlight
  screen.PrintAt(10, 27, "  Two  ");
  TerminalPainter painter = SentOnce(screen);

  screen.Color(15, 0);
  screen.PrintAt(9, 27, "  One  ");
  screen.Color(1, 3);
  screen.PrintAt(10, 27, "  Two  ");
  // CGA blue 1 and cyan 3 are ANSI 4 and 6; no reset follows the last cell.
  // The highlight's colours are still in force from the last line sent.
  EXPECT_EQ(painter.Update(screen, TerminalPlace{}), "<8,26>  One  <9,26>[4]{6}  Two  ");
  EXPECT_EQ(painter.Update(screen, TerminalPlace{}), "");  // nothing changed, nothing sent
}

TEST(TerminalPainter, AClearedTerminalGetsOnlyTheCellsThatAreNotGreyBlanks) {
  Screen screen = HiddenCursor();
  screen.PrintAt(1, 1, "ab");  // light grey on black, as the cleared terminal shows them
  screen.BlankRect(2, 1, 2, 2, 0x17);
  TerminalPainter painter(Readable(), ColourDepth::kSixteen, true);
  painter.Cleared();
  EXPECT_EQ(painter.Update(screen, TerminalPlace{}), "<H>ab<1,0>{4}  ");
}

TEST(TerminalPainter, AfterInvalidateEveryCellIsSentFromAReset) {
  Screen screen = HiddenCursor();
  TerminalPainter painter = SentOnce(screen);
  painter.Invalidate();
  const std::string all = painter.Update(screen, TerminalPlace{});
  EXPECT_EQ(all.substr(0, 11), "<H>![7]{0} ");
  // After column 80 each row starts with a move: <1,0> to <9,0>, then <10,0> to <24,0>.
  EXPECT_EQ(all.size(), 3u + 7u + 2000u + 9u * 5u + 15u * 6u);
}

TEST(TerminalPainter, SwitchingAnAttributeOffResetsAndSetsTheColoursAgain) {
  struct Case {
    ColourDepth depth;
    int from_attr, to_attr;
    const char* bytes;
  };
  const Case cases[] = {
      {ColourDepth::kEight, 0x1F, 0x17, "<H>![7]{4}x"},  // bright white on blue loses bold
      {ColourDepth::kEight, 0x17, 0x1F, "<H>Bx"},        // and gets it back without a reset
      {ColourDepth::kEight, 0x97, 0x17, "<H>![7]{4}x"},  // blink off
      {ColourDepth::kNone, 0x70, 0x07, "<H>!x"},         // reverse off; no colours at all
      {ColourDepth::kNone, 0x07, 0x70, "<H>Rx"},
      {ColourDepth::kSixteen, 0x1F, 0x17, "<H>[7]x"},  // only the foreground changes
  };
  for (const Case& c : cases) {
    Screen screen = HiddenCursor();
    screen.Put(1, 1, Cell{'x', static_cast<uint8_t>(c.from_attr)});
    TerminalPainter painter = SentOnce(screen, c.depth);
    screen.Put(1, 1, Cell{'x', static_cast<uint8_t>(c.to_attr)});
    EXPECT_EQ(painter.Update(screen, TerminalPlace{}), c.bytes)
        << c.from_attr << " -> " << c.to_attr;
  }
}

TEST(TerminalPainter, AShortGapIsWrittenAgainALongOneIsMovedOver) {
  Screen screen = HiddenCursor();
  screen.PrintAt(3, 1, "abcdefghijklmnop");
  TerminalPainter painter = SentOnce(screen);
  screen.PrintAt(3, 1, "A");
  screen.PrintAt(3, 4, "D");   // two unchanged cells between: written again
  screen.PrintAt(3, 14, "N");  // nine between: a move along the row
  EXPECT_EQ(painter.Update(screen, TerminalPlace{}), "<G0>AbcD<G13>N");

  screen.Put(3, 3, Cell{'c', 0x17});
  EXPECT_EQ(painter.Update(screen, TerminalPlace{}), "<G2>{4}c");
  screen.PrintAt(3, 2, "B");
  screen.PrintAt(3, 5, "E");  // the gap holds a cell in other attributes than those in force
  EXPECT_EQ(painter.Update(screen, TerminalPlace{}), "<G1>{0}B<G4>E");
}

TEST(TerminalPainter, TheCursorIsPlacedAfterTheCellsAndOnlyWhenItMoved) {
  Screen screen;
  screen.Locate(1, 1);
  TerminalPainter painter = SentOnce(screen);
  screen.PrintAt(5, 10, "x");
  screen.Locate(5, 20);
  EXPECT_EQ(painter.Update(screen, TerminalPlace{}), "<4,9>x<G19>");
  EXPECT_EQ(painter.PlaceCursor(screen, TerminalPlace{}), "");
  screen.Locate(1, 1);
  EXPECT_EQ(painter.PlaceCursor(screen, TerminalPlace{}), "<H>");
  screen.ShowCursor(false);
  screen.Locate(9, 9);
  EXPECT_EQ(painter.PlaceCursor(screen, TerminalPlace{}), "");
}

TEST(TerminalPainter, ACentredScreenIsOffsetAndTheLastColumnLosesTheCursor) {
  Screen screen = HiddenCursor();
  TerminalPainter centred = SentOnce(screen);
  screen.PrintAt(1, 79, "yz");
  screen.PrintAt(2, 1, "a");
  const TerminalPlace larger{3, 10, 31, 100, false};
  EXPECT_EQ(centred.Update(screen, larger), "<3,88>yz<4,10>a");

  Screen full = HiddenCursor();
  TerminalPainter edge = SentOnce(full);
  full.PrintAt(1, 79, "yz");
  full.PrintAt(2, 1, "a");
  // On an 80-column terminal the cursor waits to wrap after column 80: a move follows.
  EXPECT_EQ(edge.Update(full, TerminalPlace{}), "<0,78>yz<1,0>a");
}

TEST(TerminalPainter, TheBottomRightCellIsLeftAloneWhereWritingItScrolls) {
  Screen screen = HiddenCursor();
  TerminalPainter painter = SentOnce(screen);
  screen.PrintAt(25, 78, "ab");
  screen.Put(25, 80, Cell{'c', 7});
  TerminalPlace place;
  place.last_cell_scrolls = true;
  EXPECT_EQ(painter.Update(screen, place), "<24,77>ab");
}

TEST(TerminalPainter, CodePageCharactersAreUtf8OrAQuestionMark) {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  Screen screen = HiddenCursor();
  screen.Put(1, 1, Cell{0xC9, 7});     // double top-left corner
  screen.Put(1, 2, Cell{0x18, 7});     // up arrow
  screen.Put(1, 3, Cell{0x00, 0x17});  // shows as a blank
  TerminalPainter utf8(Readable(), ColourDepth::kSixteen, true);
  utf8.Cleared();
  EXPECT_EQ(utf8.Update(screen, TerminalPlace{}), "<H>\xe2\x95\x94\xe2\x86\x91{4} ");
  TerminalPainter other(Readable(), ColourDepth::kSixteen, false);
  other.Cleared();
  EXPECT_EQ(other.Update(screen, TerminalPlace{}), "<H>??{4} ");
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(TerminalPainter, NormalPutsTheAttributesCursesExpects) {
  Screen screen = HiddenCursor();
  screen.Put(1, 1, Cell{'x', 0x9F});
  TerminalPainter painter = SentOnce(screen, ColourDepth::kEight);
  EXPECT_EQ(painter.Normal(), "![7]{0}");
  TerminalPainter mono(Readable(), ColourDepth::kNone, true);
  EXPECT_EQ(mono.Normal(), "!");
  // What is in force afterwards is known: a grey cell needs no attributes.
  screen.Put(1, 2, Cell{'y', 7});
  EXPECT_EQ(painter.Update(screen, TerminalPlace{}), "y");
}

}  // namespace
}  // namespace pk
