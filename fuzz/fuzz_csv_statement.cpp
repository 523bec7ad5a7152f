// CSV statements: ReadCsv, with delimiter, columns, decimal mark, date order, the dates'
// column and the column of the amounts' direction found from the file; the first byte of the
// input picks options given instead, as --columns, --sign-column, --date-column, --amounts and
// the others would.
#include "fuzz_statement.h"
#include "import/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pk::import;
  CsvOptions options;
  const uint8_t first = size > 0 ? data[0] : 0;
  if ((first & 0xC0) == 0xC0) {
    // A card's statement without a header, its charges above 0.
    options.columns = {CsvColumn::kDate, CsvColumn::kPayee, CsvColumn::kAmount, CsvColumn::kBalance,
                       CsvColumn::kMemo};
    options.amount_signs = AmountSigns::kChargesPositive;
    options.delimiter = ";,\t|"[first & 3];
  } else if (first & 0x80) {
    options.columns =
        (first & 0x10)
            ? std::vector<CsvColumn>{CsvColumn::kDate, CsvColumn::kPayee,   CsvColumn::kAmount,
                                     CsvColumn::kSign, CsvColumn::kBalance, CsvColumn::kId}
            : std::vector<CsvColumn>{CsvColumn::kDate, CsvColumn::kPayee, CsvColumn::kDebit,
                                     CsvColumn::kCredit, CsvColumn::kMemo};
    if (first & 0x10) SignColumnNamed((first & 0x20) ? "sign=out,D" : "sign", options);
    options.delimiter = ";,\t|"[first & 3];
    options.decimal_comma_given = true;
    options.decimal_comma = first & 4;
    options.date_order = (first & 8) ? DateOrder::kDayMonthYear : DateOrder::kYearMonthDay;
  } else if (first == '~') {
    options.date_column = "Valuta";
    SignColumnNamed("Type=Sale,Fee", options);
  } else if (first == '+' || first == '=') {
    options.amount_signs =
        first == '+' ? AmountSigns::kChargesPositive : AmountSigns::kChargesNegative;
  }
  return pk::fuzz::FuzzStatement(data, size,
                                 [&](const std::string& bytes) { return ReadCsv(bytes, options); });
}
