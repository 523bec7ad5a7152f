// The monthly income and the Expendable amount of a configuration.
#include "budget/model/budget_math.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

struct Slot {
  std::string type;
  float amount;
};

struct MathCase {
  const char* name;
  std::vector<Slot> incomes;   // incomes 1, 2, ...; the rest "IX" 0
  std::vector<Slot> accounts;  // accounts 1, 2, ...; the rest "EV" 0
  float monthly_income;
  float expendable_amount;
};

const MathCase kCases[] = {
    // 433.333... + 108.333... rounded once: 541.67.
    {"WeeklyAndEveryTwoWeeks", {{"IW", 100}, {"IB", 50}}, {}, 541.67f, 541.67f},
    {"TwiceAMonth", {{"IS", 100}}, {}, 200, 200},
    {"Monthly", {{"IM", 100}}, {}, 100, 100},
    {"UnscheduledCountsNothing", {{"IX", 100}, {"IM", 10}}, {}, 10, 10},
    {"StoredYearly", {{"IY", 1200}}, {}, 100, 100},
    {"UnknownIncomeTypeCountsNothing", {{"ZZ", 100}, {"iw", 100}}, {}, 0, 0},
    // Rounding each income first would give 433.33 + 433.33 = 866.66.
    {"IncomeRoundedOnceAtTheEnd", {{"IW", 100}, {"IW", 100}}, {}, 866.67f, 866.67f},
    {"HalfCentGoesToEvenDown", {{"IM", 0.125f}}, {}, 0.12f, 0.12f},
    {"HalfCentGoesToEvenUp", {{"IM", 0.375f}}, {}, 0.38f, 0.38f},
    {"NinthIncomeCounts",
     {{"IX", 0},
      {"IX", 0},
      {"IX", 0},
      {"IX", 0},
      {"IX", 0},
      {"IX", 0},
      {"IX", 0},
      {"IX", 0},
      {"IM", 9}},
     {},
     9,
     9},
    {"FixedAndWeeklyBudgets", {{"IM", 1000}}, {{"EF", 300}, {"EW", 50}}, 1000, 483.33f},
    // The running sum of the budgets is rounded at every account: 216.67, then 433.34.
    {"BudgetsRoundedAtEveryAccount", {{"IM", 1000}}, {{"EW", 50}, {"EW", 50}}, 1000, 566.66f},
    {"SubAccountAndUnknownTypeCountNothing",
     {{"IM", 100}},
     {{"EX", 500}, {"ZZ", 40}, {"EV", 30}},
     100,
     70},
    {"BudgetHalfCentToEven", {{"IM", 0.25f}}, {{"EF", 0.125f}}, 0.25f, 0.13f},
    {"ExpensesAboveIncomeGoNegative", {{"IM", 100}}, {{"EF", 150}}, 100, -50},
    {"NegativeIncomeAllowed", {{"IM", -50}}, {}, -50, -50},
    {"ThirtyNinthAccountCounts", {{"IM", 100}}, std::vector<Slot>(39, {"EV", 1}), 100, 61},
};

class BudgetMathTest : public ::testing::TestWithParam<MathCase> {};

TEST_P(BudgetMathTest, MonthlyIncomeAndExpendableAmount) {
  const MathCase& c = GetParam();
  State s;
  for (int i = 1; i <= kIncomeSlots; ++i) {
    s.Income(i).type = "IX";
    s.Income(i).amount = 0;
  }
  for (int j = 1; j < kAccountSlots; ++j) {
    s.Account(j).type = "EV";
    s.Account(j).budget = 0;
  }
  for (size_t i = 0; i < c.incomes.size(); ++i) {
    s.Income(i + 1).type = c.incomes[i].type;
    s.Income(i + 1).amount = c.incomes[i].amount;
  }
  for (size_t j = 0; j < c.accounts.size(); ++j) {
    s.Account(j + 1).type = c.accounts[j].type;
    s.Account(j + 1).budget = c.accounts[j].amount;
  }
  s.MonthlyIncome = 12345;  // stale values must not leak in
  s.ExpendableAmount = 12345;
  ComputeMonthlyIncome(s);
  ComputeExpendableAmount(s);
  EXPECT_EQ(s.MonthlyIncome, c.monthly_income);
  EXPECT_EQ(s.ExpendableAmount, c.expendable_amount);
}

INSTANTIATE_TEST_SUITE_P(Configurations, BudgetMathTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BudgetMath, MonthlyEquivalentsAreKeptUnrounded) {
  State s;
  for (int i = 1; i <= kIncomeSlots; ++i) s.Income(i).type = "IX";
  s.Income(1).type = "IW";
  s.Income(1).amount = 100;
  s.Income(2).type = "IX";
  s.Income(2).amount = 100;
  ComputeMonthlyIncome(s);
  EXPECT_EQ(s.Income(1).monthly, static_cast<float>(100.0 * 52 / 12));
  EXPECT_EQ(s.Income(2).monthly, 0.0f);
}

}  // namespace
}  // namespace pk
