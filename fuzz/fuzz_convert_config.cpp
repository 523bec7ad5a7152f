// The converter's config.dat of versions 1.x and 2.x: ReadOldConfig and ReadOldConfigHead; an
// accepted file written back in its old layout reads back to the same file, and its 3.0 form
// is the same from both.
#include "convert/config_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  using namespace pk::convert;
  const std::string input = fuzz::Bytes(data, size);
  fuzz::Accepted([&] { ReadOldConfigHead(input); });
  ConverterConfig config;
  if (!fuzz::Accepted([&] { config = ReadOldConfig(input); })) return 0;
  const std::string old_layout = FormatOldConfig(config);
  ConverterConfig again;
  fuzz::Require(fuzz::Accepted([&] { again = ReadOldConfig(old_layout); }),
                "a written config.dat reads again");
  fuzz::Require(FormatOldConfig(again) == old_layout, "config.dat written again byte for byte");
  fuzz::Require(FormatConfig(again) == FormatConfig(config), "the same $config.dat");
  return 0;
}
