/*
 * Returns one of two fixed sets of colour tables, depending on whether the display flag is zero.
 */
#include "convert/color_scheme.h"

namespace pk::convert {

ColorScheme ColorSchemeFor(int display_flag) {
  if (display_flag != 0) {
    // The values are positional, so they must follow the member order of ColorScheme.
    return ColorScheme{true,
                       {0, 1, 4, 1, 2, 0, 15},
                       {0, 7, 0, 3, 14, 11},
                       {0, 15, 14},
                       {0, 23, 63, 113, 15, 7, 112, 47, 78, 79}};
  }
  return ColorScheme{false,
                     {0, 0, 0, 0, 0, 0, 0},
                     {0, 7, 7, 7, 7, 7},
                     {0, 15, 15},
                     {0, 7, 112, 112, 15, 7, 112, 7, 7, 7}};
}

}  // namespace pk::convert
