// OFX/QFX statements: ReadOfx.
#include "fuzz_statement.h"
#include "import/ofx_reader.h"

// Hands the whole input to ReadOfx without options; FuzzStatement checks the resulting entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pk::fuzz::FuzzStatement(
      data, size, [](const std::string& bytes) { return pk::import::ReadOfx(bytes); });
}
