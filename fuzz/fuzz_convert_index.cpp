// The converter's debits.idx of version 2.x: MonthIndex::Parse; an accepted index written
// back reads back to the same file.
#include "convert/month_index.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk;
  using convert::kCreditIndexSize, convert::kDebitIndexSize, convert::MonthIndex;
  const int capacity = size > 0 && (data[0] & 1) ? kCreditIndexSize : kDebitIndexSize;
  MonthIndex index(capacity);
  if (!fuzz::Accepted([&] { index = MonthIndex::Parse(fuzz::Bytes(data, size), capacity); }))
    return 0;
  index.Sort();
  const std::string written = index.Format();
  MonthIndex again(capacity);
  fuzz::Require(fuzz::Accepted([&] { again = MonthIndex::Parse(written, capacity); }),
                "a written index reads again");
  fuzz::Require(again.Format() == written, "an index written again byte for byte");
  return 0;
}
