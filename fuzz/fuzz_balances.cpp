// $account.bal: LoadBalances, and what SaveBalances writes back (every account named, so that
// every balance is kept).
#include "basic/text.h"
#include "budget/files/balances_file.h"
#include "budget/ui/start_up_files.h"
#include "fuzz_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  return fuzz::FuzzDataFile(
      data, size, "$account.bal",
      [](Program& p) {
        for (int i = 1; i <= kAccountSlots; ++i) p.state.Account(i).name = "Account   ";
      },
      [](Program& p) { LoadBalances(p); },
      [](Program& p) {
        SaveBalances(p.files, p.state);
        return p.files.ReadAll("$account.bal");
      });
}
