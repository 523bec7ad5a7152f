// Keeps what an entry form posted in the month index files when the form is left by an
// exception (the terminal closed, SIGTERM, an error that restarts the program).
#pragma once

#include <cstdint>

#include "budget/ui/program.h"

namespace pk {

// Notes both index counts when the form opens. When the form is unwound by an exception, an
// index whose count grew is sorted and written, so every entry posted stays in its file even
// though the main menu never gets to save it. On the normal way out it does nothing: the main
// menu sorts and saves the grown index itself, after its saving notice. Errors while saving
// on the way out are swallowed; the exception that is already travelling is the one reported.
class IndexSaveGuard {
 public:
  explicit IndexSaveGuard(Program& program);
  ~IndexSaveGuard();
  IndexSaveGuard(const IndexSaveGuard&) = delete;
  IndexSaveGuard& operator=(const IndexSaveGuard&) = delete;

 private:
  Program& program_;
  int16_t debit_count_;  // the counts when the form opened
  int16_t credit_count_;
  int exceptions_;
};

}  // namespace pk
