#include "budget/entry/index_guard.h"

#include <exception>

#include "budget/files/month_index.h"

namespace pk {

IndexSaveGuard::IndexSaveGuard(Program& program)
    : program_(program),
      debit_count_(program.state.DebitIndex.count),
      credit_count_(program.state.CreditIndex.count),
      exceptions_(std::uncaught_exceptions()) {}

IndexSaveGuard::~IndexSaveGuard() {
  if (std::uncaught_exceptions() <= exceptions_) return;
  for (MonthIndexKind kind : kMonthIndexKinds) {
    const int16_t before = kind == MonthIndexKind::kDebits ? debit_count_ : credit_count_;
    if (program_.state.Index(kind).count <= before) continue;
    try {
      SortMonthIndex(program_.state, kind);
      SaveMonthIndex(program_.files, program_.state, kind);
    } catch (...) {
    }
  }
}

}  // namespace pk
