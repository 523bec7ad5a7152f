// The BASIC error number a call raises, for the tables of the basic layer.
#pragma once

#include "basic/error.h"

namespace pk {

// Number of the BasicError that f throws; 0 when it throws none.
template <typename F>
int ErrorNumber(F&& f) {
  try {
    f();
  } catch (const BasicError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace pk
