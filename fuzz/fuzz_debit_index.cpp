// debits.idx: LoadDebitIndex against a debits.dat of 40 records, and what the sort and
// SaveDebitIndex write back.
#include "budget/files/month_index.h"
#include "fuzz_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  return fuzz::FuzzDataFile(
      data, size, "debits.idx",
      [](Program& p) { p.files.WriteAll("debits.dat", std::string(40 * 65, ' ')); },
      [](Program& p) { LoadDebitIndex(p.files, p.state); },
      [](Program& p) {
        SortDebitIndex(p.state);
        SaveDebitIndex(p.files, p.state);
        return p.files.ReadAll("debits.idx");
      });
}
