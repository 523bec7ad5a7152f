#include "budget/entry/index_guard.h"

#include <exception>

#include "budget/files/month_index.h"

namespace pk {

IndexSaveGuard::IndexSaveGuard(Program& program)
    : program_(program),
      debit_count_(program.state.DebitCount),
      credit_count_(program.state.CreditCount),
      exceptions_(std::uncaught_exceptions()) {}

IndexSaveGuard::~IndexSaveGuard() {
  if (std::uncaught_exceptions() <= exceptions_) return;
  State& s = program_.state;
  try {
    if (s.DebitCount > debit_count_) {
      SortDebitIndex(s);
      SaveDebitIndex(program_.files, program_.state);
    }
  } catch (...) {
  }
  try {
    if (s.CreditCount > credit_count_) {
      SortCreditIndex(s);
      SaveCreditIndex(program_.files, program_.state);
    }
  } catch (...) {
  }
}

}  // namespace pk
