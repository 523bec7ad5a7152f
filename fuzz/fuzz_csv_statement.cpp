// CSV statements: ReadCsv, with delimiter, columns, decimal mark and date order found from the
// file; the first byte of the input picks the options given instead, as --columns and the
// others would.
#include "fuzz_statement.h"
#include "import/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk::import;
  CsvOptions options;
  if (size > 0 && (data[0] & 0x80)) {
    options.columns = {CsvColumn::kDate, CsvColumn::kPayee, CsvColumn::kDebit, CsvColumn::kCredit,
                       CsvColumn::kMemo};
    options.delimiter = ";,\t|"[data[0] & 3];
    options.decimal_comma_given = true;
    options.decimal_comma = data[0] & 4;
    options.date_order = (data[0] & 8) ? DateOrder::kDayMonthYear : DateOrder::kYearMonthDay;
  }
  return pk::fuzz::FuzzStatement(data, size,
                                 [&](const std::string& bytes) { return ReadCsv(bytes, options); });
}
