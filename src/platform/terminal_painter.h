// The bytes that bring a terminal from what it shows to what the screen holds: only the cells
// that changed, a cursor move only where a run of changed cells does not follow on, colours
// and attributes only where they change, and nothing after the last cell (curses puts the
// attributes back to normal after every update, which costs two dozen bytes a key).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/screen.h"
#include "platform/terminal_colours.h"

namespace pk {

// The terminal's control sequences (from terminfo), with padding removed.
struct TerminalSequences {
  std::function<std::string(int row, int col)> move;  // 0-based terminal row and column
  std::function<std::string(int col)> column;         // to a column of the same row; may be empty
  std::string home;                                   // to row 0, column 0; may be empty
  std::function<std::string(int colour)> foreground;  // ANSI colour numbers
  std::function<std::string(int colour)> background;
  std::string reset;  // every attribute off, the colours back to the default pair
  std::string bold, blink, reverse;
};

// Where the screen sits on the terminal and how the terminal's edge behaves.
struct TerminalPlace {
  int top = 0, left = 0;     // terminal row and column of screen row 1, column 1
  int rows = 25, cols = 80;  // the terminal's size
  // Writing the terminal's bottom-right cell scrolls it (auto margins without the xterm
  // "new line glitch"): that one cell is never written.
  bool last_cell_scrolls = false;
};

class TerminalPainter {
 public:
  TerminalPainter(TerminalSequences sequences, ColourDepth depth, bool utf8);

  // The terminal has just been cleared in the normal attributes (curses' own clear): it shows
  // blanks in light grey on black, with those attributes in force and the cursor unknown.
  void Cleared();
  // What the terminal shows is unknown: the next update sends every cell.
  void Invalidate();

  // The bytes of the cells that differ from what was last sent, then PlaceCursor.
  std::string Update(const Screen& screen, const TerminalPlace& place);
  // When the screen shows its cursor, the move to it.
  std::string PlaceCursor(const Screen& screen, const TerminalPlace& place);

  // The bytes that put the cursor at a terminal row and column by its address.
  std::string Park(int row, int col);
  // Bytes that put the attributes back to normal (light grey on black), as curses expects
  // them before it draws and when the terminal is given back.
  std::string Normal();

 private:
  // The shortest move from where the cursor is to a terminal row and column.
  std::string MoveTo(int row, int col) const;
  // The bytes of one cell's character.
  std::string Glyph(uint8_t ch) const;
  // True when the two styles show alike on this terminal.
  bool SameLook(const TerminalStyle& a, const TerminalStyle& b) const;
  // The bytes that write the unchanged cells from..to-1 of a row again, or nothing when one
  // of them is not in the attributes in force.
  std::string Rewrite(const Screen& screen, int row, int from, int to) const;
  void SetStyle(const TerminalStyle& style, std::string& out);

  TerminalSequences seq_;
  ColourDepth depth_;
  bool utf8_;
  std::array<Cell, Screen::kRows * Screen::kCols> sent_{};
  bool sent_valid_ = false;
  std::optional<TerminalStyle> style_;  // in force on the terminal; nothing when unknown
  int row_ = -1, col_ = -1;             // terminal cursor; -1 when unknown
};

}  // namespace pk
