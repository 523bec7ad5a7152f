// $account.inf: LoadMemos, and what WriteMemos writes back.
#include "budget/files/memos_file.h"
#include "budget/ui/start_up_files.h"
#include "fuzz_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  return fuzz::FuzzDataFile(
      data, size, "$account.inf", [](Program&) {}, [](Program& p) { LoadMemos(p); },
      [](Program& p) {
        WriteMemos(p.files, p.state);
        return p.files.ReadAll("$account.inf");
      });
}
