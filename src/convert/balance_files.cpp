#include "convert/balance_files.h"

#include <utility>

#include "basic/csv_text.h"
#include "basic/numbers.h"

namespace pk::convert {

ConverterBalances ReadOldBalances(std::string data) {
  CsvReader in(std::move(data));
  ConverterBalances balances;
  for (size_t i = 1; i <= kOldAccounts; ++i) balances.Balance[i] = in.Single();
  balances.ExpendableBalance = in.Single();
  return balances;
}

float CleanBalance(float balance) {
  // Both bounds are exclusive: 0.004 becomes 0, while 0.01f itself goes on to rounding.
  if (balance > -0.01f && balance < 0.01f) return 0;
  return RoundToCents(balance);
}

std::string FormatBalances(const ConverterBalances& balances, const ConverterConfig& config,
                           int current_month) {
  CsvWriter out;
  for (size_t i = 1; i <= kAccounts; ++i) {
    out.Single(config.AccountName[i] == kFreeName ? 0.0f : CleanBalance(balances.Balance[i]));
  }
  out.Single(CleanBalance(balances.ExpendableBalance));
  out.Integer(current_month);
  return out.data();
}

}  // namespace pk::convert
