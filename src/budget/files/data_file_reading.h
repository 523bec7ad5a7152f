// While a data file (balances or month index) is read, DisplayMode is 5, so that an error on
// the way tells the program-wide handler that a data file is damaged or missing.
#pragma once

#include <utility>

#include "budget/model/state.h"

namespace pk {

// Sets DisplayMode to 5 for the reading in `read`, and gives the old value back only when
// the reading succeeded: an error must reach the handler with the 5 still in place.
template <typename Read>
void ReadDataFile(State& state, Read&& read) {
  const int16_t display_mode = state.DisplayMode;
  state.DisplayMode = 5;
  std::forward<Read>(read)();
  state.DisplayMode = display_mode;
}

}  // namespace pk
