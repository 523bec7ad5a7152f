// The converter's accounts.bal of versions 1.x and 2.x: ReadOldBalances, and the $account.bal
// made from it.
#include "convert/balance_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  using namespace pk::convert;
  ConverterBalances balances;
  if (!fuzz::Accepted([&] { balances = ReadOldBalances(fuzz::Bytes(data, size)); })) return 0;
  ConverterConfig config;
  for (int i = 1; i <= kAccounts; ++i) config.AccountName[i] = "Account   ";
  const std::string written = FormatBalances(balances, config, 6);
  // The 3.0 file holds cleaned balances: cleaning them again changes nothing.
  ConverterBalances cleaned = balances;
  for (int i = 1; i <= kAccounts; ++i) cleaned.Balance[i] = CleanBalance(balances.Balance[i]);
  cleaned.ExpendableBalance = CleanBalance(balances.ExpendableBalance);
  fuzz::Require(FormatBalances(cleaned, config, 6) == written, "balances are cleaned once");
  return 0;
}
