// The painter's bytes, with readable stand-ins for the terminal's sequences: <r,c> a cursor
// move, <Gc> a move along the row, <dr> a move along the column, <H> home, [f] and {b} colours, !
// reset, B bold, K blink, R reverse, <CLR> a clear, <Xn> n cells erased, <EL> the rest of the row
// erased, <c*n> the character c n times.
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
  seq.row = [](int row) { return "<d" + std::to_string(row) + ">"; };
  seq.home = "<H>";
  seq.foreground = [](int c) { return "[" + std::to_string(c) + "]"; };
  seq.background = [](int c) { return "{" + std::to_string(c) + "}"; };
  seq.reset = "!";
  seq.bold = "B";
  seq.blink = "K";
  seq.reverse = "R";
  seq.clear = "<CLR>";
  seq.clear_homes_cursor = true;
  return seq;
}

// A terminal that erases in the colours in force and repeats characters, as xterm does.
TerminalSequences Erasing() {
  TerminalSequences seq = Readable();
  seq.erase_chars = [](int n) { return "<X" + std::to_string(n) + ">"; };
  seq.erase_line = "<EL>";
  seq.repeat = [](char ch, int n) {
    return "<" + std::string(1, ch) + "*" + std::to_string(n) + ">";
  };
  seq.erase_in_colour = true;
  return seq;
}

// A painter that has sent `screen` to a freshly cleared 80x25 terminal.
TerminalPainter SentOnce(const Screen& screen, ColourDepth depth = ColourDepth::kSixteen,
                         TerminalSequences seq = Readable()) {
  TerminalPainter painter(std::move(seq), depth, true);
  painter.Clear(screen, TerminalPlace{});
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
  EXPECT_EQ(painter.Clear(screen, TerminalPlace{}), "![7]{0}<CLR>");
  EXPECT_EQ(painter.Update(screen, TerminalPlace{}), "ab<1,0>{4}  ");
}

TEST(TerminalPainter, AWholeRepaintClearsInTheColoursOfMostBlanksWhereErasingTakesThem) {
  Screen screen = HiddenCursor();
  screen.BlankRect(1, 1, 25, 80, 0x17);  // grey on blue
  screen.BlankRect(3, 1, 3, 80, 0x4F);   // one row of white on red
  screen.PrintAt(2, 5, "x");
  struct Case {
    const char* what;
    TerminalSequences seq;
    TerminalPlace place;
    const char* clear;
  };
  TerminalPlace centred{2, 10, 29, 100, false};
  const Case cases[] = {
      {"erasing in colour, the screen filling the terminal", Erasing(), TerminalPlace{},
       "![7]{4}<CLR>"},
      // Around a centred screen the terminal keeps the normal attributes.
      {"erasing in colour, centred", Erasing(), centred, "![7]{0}<CLR>"},
      {"erasing in the default colours", Readable(), TerminalPlace{}, "![7]{0}<CLR>"},
  };
  for (const Case& c : cases) {
    TerminalPainter painter(c.seq, ColourDepth::kSixteen, true);
    EXPECT_EQ(painter.Clear(screen, c.place), c.clear) << c.what;
  }
  // After the clear in blue only the cells that are not grey-on-blue blanks are sent.
  TerminalPainter painter(Erasing(), ColourDepth::kSixteen, true);
  painter.Clear(screen, TerminalPlace{});
  EXPECT_EQ(painter.Update(screen, TerminalPlace{}), "<1,4>{0}x<2,0>[15]{1}<EL>");
}

TEST(TerminalPainter, RunsOfBlanksAreErasedAndRunsOfAsciiRepeatedWhereThatIsShorter) {
  struct Case {
    const char* what;
    int col, count;
    uint8_t ch, attr;
    TerminalPlace place;
    TerminalSequences seq;
    ColourDepth depth;
    const char* bytes;
  };
  const TerminalPlace centred{0, 10, 25, 100, false};
  const Case cases[] = {
      {"blanks within the row",
       5,
       20,
       ' ',
       0x17,
       {},
       Erasing(),
       ColourDepth::kSixteen,
       "<0,4>{4}<X20>"},
      {"blanks to the end of the row",
       61,
       20,
       ' ',
       0x17,
       {},
       Erasing(),
       ColourDepth::kSixteen,
       "<0,60>{4}<EL>"},
      // The rest of the terminal's row lies outside the screen: erased cell by cell.
      {"blanks to the end of a centred screen's row", 61, 20, ' ', 0x17, centred, Erasing(),
       ColourDepth::kSixteen, "<0,70>{4}<X20>"},
      {"a few blanks", 5, 3, ' ', 0x17, {}, Erasing(), ColourDepth::kSixteen, "<0,4>{4}   "},
      {"blanks where erasing takes the default colours",
       5,
       20,
       ' ',
       0x17,
       {},
       Readable(),
       ColourDepth::kSixteen,
       "<0,4>{4}                    "},
      // Without colours a background shows as reverse video, which erasing does not give.
      {"reverse blanks", 5, 4, ' ', 0x70, {}, Erasing(), ColourDepth::kNone, "<0,4>R    "},
      {"plain blanks without colours",
       5,
       20,
       ' ',
       0x00,
       {},
       Erasing(),
       ColourDepth::kNone,
       "<0,4><X20>"},
      {"an ASCII run", 5, 20, '-', 0x07, {}, Erasing(), ColourDepth::kSixteen, "<0,4><-*20>"},
      {"a run of a character that is not ASCII",
       5,
       6,
       0xCD,
       0x07,
       {},
       Erasing(),
       ColourDepth::kSixteen,
       "<0,4>\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90"},
      {"an ASCII run where nothing repeats",
       5,
       20,
       '-',
       0x07,
       {},
       Readable(),
       ColourDepth::kSixteen,
       "<0,4>--------------------"},
  };
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (const Case& c : cases) {
    Screen screen = HiddenCursor();
    screen.Put(3, 1, Cell{'x', 0x07});  // the cursor is left on another row
    TerminalPainter painter = SentOnce(screen, c.depth, c.seq);
    for (int col = c.col; col < c.col + c.count; ++col) screen.Put(1, col, Cell{c.ch, c.attr});
    EXPECT_EQ(painter.Update(screen, c.place), c.bytes) << c.what;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(TerminalPainter, AnErasedRunLeavesTheCursorWhereItBegan) {
  Screen screen = HiddenCursor();
  screen.PrintAt(1, 1, std::string(40, 'a'));
  TerminalSequences no_repeat = Erasing();
  no_repeat.repeat = nullptr;
  TerminalPainter painter = SentOnce(screen, ColourDepth::kSixteen, no_repeat);
  screen.PrintAt(1, 1, std::string(30, ' '));  // erased; then a move past the blanks
  screen.PrintAt(1, 31, "b");
  EXPECT_EQ(painter.Update(screen, TerminalPlace{}), "<H><X30><G30>b");

  // Unchanged cells that look like a repeated run are covered by it rather than moved over.
  Screen row = HiddenCursor();
  row.PrintAt(1, 1, "b" + std::string(28, 'a') + "b");
  TerminalPainter repeating = SentOnce(row, ColourDepth::kSixteen, Erasing());
  row.PrintAt(1, 1, "a");
  row.PrintAt(1, 30, "a");
  EXPECT_EQ(repeating.Update(row, TerminalPlace{}), "<H><a*30>");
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
  screen.Locate(9, 20);  // the next field, in the same column
  EXPECT_EQ(painter.PlaceCursor(screen, TerminalPlace{}), "<d8>");
  screen.Locate(1, 1);
  EXPECT_EQ(painter.PlaceCursor(screen, TerminalPlace{}), "<H>");
  screen.ShowCursor(false);
  screen.Locate(9, 9);
  EXPECT_EQ(painter.PlaceCursor(screen, TerminalPlace{}), "");
}

TEST(TerminalPainter, WithoutColumnAndRowAddressesTheCursorMovesByCellsWhereThatIsShorter) {
  TerminalSequences seq = Readable();
  seq.column = nullptr;
  seq.row = nullptr;
  seq.right = [](int n) { return "<R" + std::to_string(n) + ">"; };
  seq.left = [](int n) { return "<L" + std::to_string(n) + ">"; };
  seq.down = [](int n) { return "<D" + std::to_string(n) + ">"; };
  seq.up = [](int n) { return "<U" + std::to_string(n) + ">"; };
  seq.carriage_return = "\r";
  Screen screen;
  TerminalPainter painter(seq, ColourDepth::kSixteen, true);
  painter.Clear(screen, TerminalPlace{});  // the cursor at row 0, column 0
  const struct {
    int row, col;  // 1-based screen row and column
    const char* move;
  } moves[] = {
      {1, 11, "<R10>"}, {1, 6, "<L5>"}, {1, 1, "\r"},
      {6, 1, "<D5>"},   {3, 1, "<U3>"}, {8, 31, "<7,30>"},  // both change: by address
  };
  for (const auto& m : moves) {
    screen.Locate(m.row, m.col);
    EXPECT_EQ(painter.PlaceCursor(screen, TerminalPlace{}), m.move) << m.row << "," << m.col;
  }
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
  EXPECT_EQ(edge.Update(full, TerminalPlace{}), "<G78>yz<1,0>a");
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
  utf8.Clear(screen, TerminalPlace{});
  EXPECT_EQ(utf8.Update(screen, TerminalPlace{}), "\xe2\x95\x94\xe2\x86\x91{4} ");
  TerminalPainter other(Readable(), ColourDepth::kSixteen, false);
  other.Clear(screen, TerminalPlace{});
  EXPECT_EQ(other.Update(screen, TerminalPlace{}), "??{4} ");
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
