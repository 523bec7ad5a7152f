#include <string>

#include "budget/shell/shell_screens.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

void ShowLoadingScreen(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  const bool colour = s.DisplayMode != 0;
  screen.Color(7, 1);
  screen.Clear();
  screen.Color(s.ColorB[color_b::kShade], s.ColorA[color_a::kDesktop]);
  if (!colour) {
    const std::string shade(80, static_cast<char>(176));
    // The shade runs the full 80 columns; the frame drawn later covers its first and last.
    for (int row = 5; row <= 20; ++row) screen.PrintAt(row, 1, shade);
  }
  screen.Frame(1, 1, 3, 80, s.BoxAttr[box_attr::kWindow]);
  screen.Frame(22, 1, 24, 80, s.BoxAttr[box_attr::kWindow]);
  ShowFooter(program);
  ShowTitle(program);
  screen.Frame(4, 1, 21, 80, s.BoxAttr[box_attr::kWindow]);
  if (colour) screen.BlankRect(5, 2, 20, 79, s.BoxAttr[box_attr::kWindow]);
  screen.Frame(10, 32, 14, 49, s.BoxAttr[box_attr::kWindow]);
  // Clears the shade from inside the small box, which would otherwise show behind the text.
  screen.BlankRect(11, 33, 13, 48, s.BoxAttr[box_attr::kWindow]);
  screen.PrintAt(11, 35, "Loading Data");
  screen.PrintAt(13, 34, "Please Wait...");
}

}  // namespace pk
