// QIF statements: ReadQif, with the date order and decimal mark found from the file.
#include "fuzz_statement.h"
#include "import/qif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pk::fuzz::FuzzStatement(
      data, size, [](const std::string& bytes) { return pk::import::ReadQif(bytes); });
}
