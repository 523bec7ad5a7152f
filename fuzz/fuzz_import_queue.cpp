// pursekep.que: a queue that reads is written back to the same entries, and what is written
// reads again byte for byte.
#include "budget/files/import_queue.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  ImportQueue queue;
  try {
    queue = ParseImportQueue(fuzz::Bytes(data, size));
  } catch (const QueueDamaged&) {
    return 0;
  }
  const std::string written = ImportQueueBytes(queue);
  const ImportQueue again = ParseImportQueue(written);
  fuzz::Require(again.entries == queue.entries, "a queue read back holds the same entries");
  fuzz::Require(ImportQueueBytes(again) == written, "a queue written again is the same bytes");
  return 0;
}
