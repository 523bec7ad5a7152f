// The converter's colour tables, filled from the display flag of config.dat the way the budget
// program fills its own: any non-zero flag chooses the colour column, no adapter probe.
#pragma once

#include <array>

namespace pk::convert {

// Tables indexed from 1; slot 0 is unused.
struct ColorScheme {
  bool colour = true;  // the colour column was chosen
  std::array<int, 7> ColorA{};
  std::array<int, 6> ColorB{};
  std::array<int, 3> ColorC{};
  std::array<int, 10> BoxAttr{};
};

ColorScheme ColorSchemeFor(int display_flag);

}  // namespace pk::convert
