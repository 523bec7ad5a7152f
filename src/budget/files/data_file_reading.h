// An error while a data file (the balances or a month index) is read: a folder whose data
// cannot be read leaves nothing sound to work on, so the program-wide handler ends the program
// through the bad-or-missing-file screen instead of showing the error and starting over.
#pragma once

#include <utility>

#include "basic/error.h"

namespace pk {

// The error that stopped the reading of a data file, with its number kept.
class DataFileError : public BasicError {
 public:
  explicit DataFileError(const BasicError& cause) : BasicError(cause.number(), cause.what()) {}
};

// Runs the reading in `read`; any error on the way reaches the caller as a DataFileError.
template <typename Read>
void ReadDataFile(Read&& read) {
  try {
    std::forward<Read>(read)();
  } catch (const DataFileError&) {
    throw;
  } catch (const BasicError& error) {
    throw DataFileError(error);
  }
}

}  // namespace pk
