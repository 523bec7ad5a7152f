// Texts as today's tools take them: UTF-8 from the code page 437 bytes of the files, and
// amounts as plain decimals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "budget/model/state.h"

namespace pk {

// Code page 437 bytes as UTF-8; control bytes (a tab typed into a payee, say) become blanks.
std::string Utf8(std::string_view cp437);

// "-1234.56": a minus for a negative amount, two decimals, no thousands separators.
std::string Decimal(int64_t cents);

// An account's name as the user knows it (UTF-8, trailing blanks removed): "Expendable" for
// 40, "Account 7" for a slot without a name, "Deleted account 7" for a deleted one.
std::string AccountLabel(const State& state, int account);
std::string IncomeLabel(const State& state, int income);

// ISO date of MM/DD in `year`; a day the month does not have (02/30, or 02/29 outside a leap
// year, which the program's date check lets through) becomes the month's last day.
std::string IsoDate(int year, int month, int day);

}  // namespace pk
