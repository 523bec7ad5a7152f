#include "budget/files/balances_file.h"

#include "basic/csv_text.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/data_file_reading.h"
#include "budget/files/file_names.h"

namespace pk {

namespace {

constexpr int kStoredBalances = kAccountSlots - 1;  // 1..39; the Expendable balance apart

// Balances closer to zero than a cent are taken as zero. The bounds are single precision,
// as the balances are, so that a balance of exactly one cent is kept.
float Cleaned(float balance) {
  return (balance > -0.01f && balance < 0.01f) ? 0.0f : balance;
}

}  // namespace

bool ReadBalances(Program& program) {
  State& s = program.state;
  if (!program.files.Exists(kBalancesFile)) return false;
  ReadDataFile(s, [&] {
    CsvReader in(program.files.ReadAll(kBalancesFile));
    std::array<float, kStoredBalances + 1> balance{};
    for (int i = 1; i <= kStoredBalances; ++i) balance[i] = in.Single();
    const float expendable = in.Single();
    const int16_t month = in.Integer();
    // The begun month picks month names and days; anything but 0..12 is a damaged file.
    if (month < 0 || month > 12) throw BasicError(err::kSubscriptOutOfRange, "month out of range");
    std::copy(balance.begin() + 1, balance.end(), s.Balance.begin() + 1);
    s.ExpendableBalance = expendable;
    s.CurrentMonth = month;
  });
  return true;
}

void SaveBalances(Program& program) {
  State& s = program.state;
  CsvWriter out;
  for (int i = 1; i <= kStoredBalances; ++i) {
    float balance = Cleaned(s.Balance[i]);
    balance = IsBlank(s.AccountName[i]) ? 0.0f : RoundToCents(balance);
    s.Balance[i] = balance;
    out.Single(balance);
  }
  const float expendable = Cleaned(s.ExpendableBalance);
  s.ExpendableBalance = expendable == 0.0f ? 0.0f : RoundToCents(expendable);
  out.Single(s.ExpendableBalance);
  out.Integer(s.CurrentMonth);
  program.files.WriteAll(kBalancesFile, out.data());
}

}  // namespace pk
