#include "budget/files/transaction_record.h"

#include "basic/text.h"

namespace pk {

namespace {
// Field widths in record order: receiving, ID No., date, payee, item, amount, account.
constexpr size_t kWidths[] = {2, 4, 6, 25, 18, 8, 2};
}  // namespace

std::string TransactionRecord::Bytes() const {
  std::string bytes;
  bytes.reserve(kRecordLength);
  // Same order as kWidths, whose sum 2+4+6+25+18+8+2 is the 65 of kRecordLength.
  const std::string* fields[] = {&receiving, &id, &date, &payee, &item, &amount, &account};
  for (size_t i = 0; i < std::size(kWidths); ++i) bytes += FitField(*fields[i], kWidths[i]);
  return bytes;
}

TransactionRecord TransactionRecord::Parse(std::string_view bytes) {
  // Padding first gives each substr below its full width, even when the data is short or empty.
  const std::string padded = FitField(bytes, kRecordLength);
  TransactionRecord record;
  std::string* fields[] = {&record.receiving, &record.id,     &record.date,   &record.payee,
                           &record.item,      &record.amount, &record.account};
  size_t offset = 0;
  for (size_t i = 0; i < std::size(kWidths); ++i) {
    *fields[i] = padded.substr(offset, kWidths[i]);
    offset += kWidths[i];
  }
  return record;
}

}  // namespace pk
