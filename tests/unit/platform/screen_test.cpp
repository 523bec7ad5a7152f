/*
 * Checks the 80-column, 25-row character screen held in memory, with no terminal involved. Each
 * test draws on a fresh Screen and reads back cells or text, so the expected values show how rows
 * and columns counted from 1, code page bytes and colour attributes fit together. An attribute is
 * foreground plus 16 times background: Color(15, 1) gives 15 + 16 = 31.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(Screen, PrintUsesCurrentColoursAndMovesTheCursor) {
  Screen screen;
  screen.Color(15, 1);
  screen.PrintAt(2, 79, "abc");
  EXPECT_EQ(screen.At(2, 79), (Cell{'a', 31}));
  EXPECT_EQ(screen.At(2, 80), (Cell{'b', 31}));
  EXPECT_EQ(screen.At(3, 1), (Cell{'c', 31}));  // wraps to the next row
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_col(), 2);
}

TEST(Screen, PrintStopsAtTheLastRow) {
  Screen screen;
  screen.PrintAt(25, 79, "xyz");
  EXPECT_EQ(screen.At(25, 80).ch, 'y');
  EXPECT_EQ(screen.At(1, 1).ch, ' ');
}

TEST(Screen, FrameDrawsDoubleLinesAndLeavesTheInside) {
  Screen screen;
  screen.PrintAt(3, 3, "k");
  screen.Frame(2, 2, 4, 5, 63);
  EXPECT_EQ(screen.Text(2, 2, 5), "\xC9\xCD\xCD\xBB");
  EXPECT_EQ(screen.Text(3, 2, 5), "\xBAk \xBA");
  EXPECT_EQ(screen.Text(4, 2, 5), "\xC8\xCD\xCD\xBC");
  EXPECT_EQ(screen.At(2, 2).attr, 63);
  EXPECT_EQ(screen.At(3, 3).attr, 7);
}

TEST(Screen, SaveAndRestoreGiveBackExactlyTheCells) {
  Screen screen;
  screen.Color(14, 4);
  screen.PrintAt(10, 10, "hello");
  const SavedRect saved = screen.Save(9, 8, 11, 16);
  // Rows 9 to 11 and columns 8 to 16 make 27 cells, and the size is one less, 26.
  EXPECT_EQ(Screen::SaveSize(9, 8, 11, 16), 3 * 9 - 1);
  screen.BlankRect(1, 1, 25, 80, 79);
  screen.Restore(saved);
  EXPECT_EQ(screen.Text(10, 10, 14), "hello");
  EXPECT_EQ(screen.At(10, 10).attr, 14 + 16 * 4);
  EXPECT_EQ(screen.At(12, 10).attr, 79);  // outside the saved rectangle
}

}  // namespace
}  // namespace pk
