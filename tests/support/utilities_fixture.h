// Helpers of the utilities scenarios: keys, the lines of the text files, and a look at what
// the screen showed while the program waited for keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "budget/utilities/table_editor.h"
#include "budget/utilities/utilities_menu.h"
#include "scenarios/balances/balances_household.h"
#include "support/test_program.h"

namespace pk::test {

inline const Key kCtrlF11Key = Extended(key::kCtrlF11);

// Line n (from 1) of a text file of the working folder.
inline std::string FileLine(const ScenarioProgram& p, std::string_view name, size_t n) {
  const auto lines = Lines(p.ReadFile(name));
  return n >= 1 && n <= lines.size() ? lines[n - 1] : "<no line " + std::to_string(n) + ">";
}

// Some screen the program waited for a key on showed the text.
inline bool ShownAtSomeKey(const ScenarioProgram& p, std::string_view text) {
  for (size_t n = 1; n <= p.key_waits(); ++n)
    if (ScreenShows(p.ScreenAtKey(n), text)) return true;
  return false;
}

inline int CountShownAtKeys(const ScenarioProgram& p, std::string_view text) {
  int count = 0;
  for (size_t n = 1; n <= p.key_waits(); ++n)
    if (ScreenShows(p.ScreenAtKey(n), text)) ++count;
  return count;
}

// Every row of two screens but `skip` is the same.
inline void ExpectSameRows(const Screen& a, const Screen& b, int skip = 0) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (row == skip) continue;
    for (int col = 1; col <= Screen::kCols; ++col)
      ASSERT_EQ(a.At(row, col), b.At(row, col)) << "row " << row << ", column " << col;
  }
}

// A blank text field and new text typed into it.
inline void Retype(ScenarioProgram& p, std::string_view text) {
  p.Press(kBlankToEnd);
  p.Type(text);
}

inline Outcome OpenUtilities(ScenarioProgram& p) {
  return p.Call([&] { UtilitiesMenu(p.program()); });
}
inline Outcome OpenIncomes(ScenarioProgram& p) {
  return p.Call([&] { EditIncomes(p.program()); });
}
inline Outcome OpenAccounts(ScenarioProgram& p) {
  return p.Call([&] { EditAccounts(p.program()); });
}

}  // namespace pk::test

namespace pk::test {

struct IncomeSlot {
  std::string name;
  std::string type;
  float amount;
};

// Incomes 1, 2, ... as given (the rest free, "IX" 0), accounts from `accounts` (the rest free),
// both amounts computed, configuration and balances saved.
void SetUpConfiguration(ScenarioProgram& p, const std::vector<IncomeSlot>& incomes,
                        const std::vector<HouseholdAccount>& accounts);

}  // namespace pk::test
