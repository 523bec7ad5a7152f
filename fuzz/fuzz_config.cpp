// $config.dat: LoadConfig, and what SaveConfig writes back.
#include "budget/files/config_file.h"
#include "budget/ui/start_up_files.h"
#include "fuzz_data_file.h"

// Takes the saved form straight from the program's state through ConfigFileBytes, without reading
// a file back; no other file is prepared beforehand.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  return fuzz::FuzzDataFile(
      data, size, "$config.dat", [](Program&) {}, [](Program& p) { LoadConfig(p); },
      [](Program& p) { return ConfigFileBytes(p.state); });
}
