#include "budget/files/balances_file.h"

#include "basic/csv_text.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"
#include "budget/files/data_file_reading.h"
#include "budget/files/file_names.h"
#include "budget/files/file_parsers.h"

namespace pk {

namespace {

constexpr int kStoredBalances = kAccountSlots - 1;  // 1..39; the Expendable balance apart

// Balances closer to zero than a cent are taken as zero. The bounds are single precision,
// as the balances are, so that a balance of exactly one cent is kept.
float Cleaned(float balance) {
  return (balance > -0.01f && balance < 0.01f) ? 0.0f : balance;
}

}  // namespace

bool ReadBalances(Files& files, State& s) {
  if (!files.Exists(kBalancesFile)) return false;
  ReadDataFile([&] { ParseBalances(files.ReadAll(kBalancesFile), s); });
  return true;
}

void SaveBalances(Files& files, State& s) {
  CsvWriter out;
  for (int i = 1; i <= kStoredBalances; ++i) {
    float balance = Cleaned(s.Account(i).balance);
    balance = IsBlank(s.Account(i).name) ? 0.0f : RoundToCents(balance);
    s.Account(i).balance = balance;
    out.Single(balance);
  }
  const float expendable = Cleaned(s.ExpendableBalance);
  s.ExpendableBalance = expendable == 0.0f ? 0.0f : RoundToCents(expendable);
  out.Single(s.ExpendableBalance);
  out.Integer(s.CurrentMonth);
  files.WriteAll(kBalancesFile, out.data());
}

}  // namespace pk
