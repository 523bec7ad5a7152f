// A value for each account or income, reached by its number as the entries and the
// configuration give it (accounts 1..40, incomes 1..9; slot 0 is unused).
#pragma once

#include <array>
#include <cstddef>

#include "budget/model/state.h"

namespace pk {

template <typename T, size_t kLast>
class ByNumber {
 public:
  // The numbers are checked when the files are read; one outside 0..kLast throws
  // std::out_of_range instead of reaching past the table.
  T& operator[](int number) { return slots_.at(Index(number)); }
  const T& operator[](int number) const { return slots_.at(Index(number)); }

  auto begin() { return slots_.begin(); }
  auto end() { return slots_.end(); }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

 private:
  // A negative number becomes one far beyond kLast, which at() refuses.
  static size_t Index(int number) { return static_cast<size_t>(number); }

  std::array<T, kLast + 1> slots_{};
};

template <typename T>
using PerAccount = ByNumber<T, kAccountSlots>;
template <typename T>
using PerIncome = ByNumber<T, kIncomeSlots>;

}  // namespace pk
