// Every user action that changes files, killed at each of its file-layer calls and started
// again: every file loads and the folder is wholly as before the action or wholly as after it.
#include <gtest/gtest.h>

#include <iostream>

#include "balances_household.h"
#include "crash_points.h"

namespace pk::test {
namespace {

// Feeds a table of set-ups and key scripts to TryEveryCrashPoint, one test for each entry, and
// expects its report to count no mixed and no unloadable folder. The set-up prepares the
// household, then the script plays the action through the forms a user would see, with Field
// typing one text and closing it with Enter.
void Field(ScriptedConsole& c, std::string_view text) {
  c.Type(text);
  c.Press(Plain(key::kEnter));
}

void HouseholdWithIncomes(ScenarioProgram& p, int current_month) {
  SetUpHousehold(p, current_month);
  State& s = p.state();
  s.IncomeName[1] = "Salary    ";
  s.IncomeType[1] = "IM";
  s.IncomeAmount[1] = 1000;
  s.IncomeName[2] = "Gifts     ";
  s.IncomeType[2] = "IX";
  s.IncomeCount = 2;
  s.MonthlyIncome = 1000;
  // Saved last, with the incomes in place: a program started again after a kill knows only what
  // the files hold.
  SaveConfig(p.program());
}

const CrashAction kActions[] = {
    {"a check posted, then the debit form left",
     {},
     [](ScenarioProgram& p) { SetUpHousehold(p, 6); },
     [](ScriptedConsole& c) {
       c.Type("c");
       for (std::string_view text : {"101", "06/10", "Grocer", "Food"}) Field(c, text);
       Field(c, "12.34");
       c.Type("1");
       c.Press(Extended(key::kF10));
       c.Press(Plain(key::kEsc));
     }},
    {"a deposit with a surplus posted, then the credit form left",
     {},
     [](ScenarioProgram& p) { HouseholdWithIncomes(p, 6); },
     [](ScriptedConsole& c) {
       c.Type("d");
       // 1200 against the salary's 1000 leaves a surplus of 200, so this one deposit writes to the
       // debit files as well as the credit files.
       for (std::string_view text : {"06/10", "Employer", "June pay", "1200"}) Field(c, text);
       c.Type("1");
       c.Press(Extended(key::kF10));
       c.Press(Plain(key::kEsc));
     }},
    {"a month begun, then a transfer, each saved on the balances screen",
     {},
     [](ScenarioProgram& p) { SetUpHousehold(p, 5); },
     [](ScriptedConsole& c) {
       c.Type("abys");
       c.Type("at");
       for (std::string_view text : {"", "25", "3", "1"}) Field(c, text);
       c.Type("s");
     }},
};

class CrashPoints : public ::testing::TestWithParam<CrashAction> {};

TEST_P(CrashPoints, NewStartFindsTheStateBeforeOrAfterTheAction) {
  const CrashAction& action = GetParam();
  const CrashReport report = TryEveryCrashPoint(action);
  std::cout << "[ crash    ] " << action.name << ": " << report.action_points
            << " crash points in the action (" << report.points << " with the start-up), "
            << report.mixed << " mixed, " << report.unloadable << " unloadable\n";
  // Guards against an empty pass: a script that stopped short of saving would meet few crash
  // points and have nothing mixed to report.
  EXPECT_GT(report.action_points, 10);
  EXPECT_EQ(report.mixed, 0);
  EXPECT_EQ(report.unloadable, 0);
  for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Actions, CrashPoints, ::testing::ValuesIn(kActions), [](const auto& info) {
  std::string name;
  for (char c : info.param.name)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  // Test names must differ, so a new action needs a description that is unique within its first 40
  // letters and digits.
  return name.substr(0, 40);
});

}  // namespace
}  // namespace pk::test
