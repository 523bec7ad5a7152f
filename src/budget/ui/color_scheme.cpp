#include "budget/ui/color_scheme.h"

#include <array>

namespace pk {

void SetColorScheme(Program& program) {
  State& s = program.state;
  if (s.DisplayMode == 2) {
    const int type = program.devices.DisplayType();
    s.DisplayMode = (type == -1 || type == 1 || type == 2 || type == 3) ? 1 : 0;
  }
  struct Scheme {
    std::array<int, 7> a;
    std::array<int, 6> b;
    std::array<int, 3> c;
    std::array<int, 10> box;
  };
  // Slot 0 of each table is unused.
  static constexpr Scheme kColour{{0, 1, 4, 1, 2, 0, 15},
                                  {0, 7, 0, 3, 14, 11},
                                  {0, 15, 14},
                                  {0, 23, 63, 113, 15, 7, 112, 47, 78, 79}};
  static constexpr Scheme kMonochrome{{0, 0, 0, 0, 0, 0, 0},
                                      {0, 7, 7, 7, 7, 7},
                                      {0, 15, 15},
                                      {0, 7, 112, 112, 15, 7, 112, 7, 7, 7}};
  const Scheme& scheme = s.DisplayMode != 0 ? kColour : kMonochrome;
  s.ColorA = scheme.a;
  s.ColorB = scheme.b;
  s.ColorC = scheme.c;
  s.BoxAttr = scheme.box;
}

}  // namespace pk
