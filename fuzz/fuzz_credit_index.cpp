// credits.idx: LoadCreditIndex against a credits.dat of 40 records, and what the sort and
// SaveCreditIndex write back.
#include "budget/files/month_index.h"
#include "fuzz_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  return fuzz::FuzzDataFile(
      data, size, "credits.idx",
      [](Program& p) { p.files.WriteAll("credits.dat", std::string(40 * 65, ' ')); },
      [](Program& p) { LoadCreditIndex(p.files, p.state); },
      [](Program& p) {
        SortCreditIndex(p.state);
        SaveCreditIndex(p.files, p.state);
        return p.files.ReadAll("credits.idx");
      });
}
