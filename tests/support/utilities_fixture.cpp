#include "support/utilities_fixture.h"

#include "budget/model/budget_math.h"

namespace pk::test {

void SetUpConfiguration(ScenarioProgram& p, const std::vector<IncomeSlot>& incomes,
                        const std::vector<HouseholdAccount>& accounts) {
  SetUpHousehold(p, 0, accounts);
  State& s = p.state();
  for (int i = 1; i <= kIncomeSlots; ++i) {
    s.Income(i).name = std::string(10, ' ');
    s.Income(i).type = "IX";
    s.Income(i).amount = 0;
  }
  int count = 0;
  for (size_t i = 0; i < incomes.size(); ++i) {
    s.Income(i + 1).name = FitField(incomes[i].name, 10);
    s.Income(i + 1).type = incomes[i].type;
    s.Income(i + 1).amount = incomes[i].amount;
    if (!IsBlank(incomes[i].name)) ++count;
  }
  s.IncomeCount = static_cast<int16_t>(count);
  ComputeMonthlyIncome(s);
  ComputeExpendableAmount(s);
  SaveConfig(p.program().files, p.program().state);
  SaveBalances(p.program().files, p.program().state);
}

}  // namespace pk::test
