#include "convert/records.h"

#include "basic/dates.h"
#include "basic/error.h"
#include "basic/numbers.h"
#include "basic/text.h"

namespace pk::convert {

namespace {

int16_t NewNumber(int old_number, const RenumberTable& table) {
  if (old_number < 0 || old_number >= static_cast<int>(table.size())) {
    throw BasicError(err::kSubscriptOutOfRange, "account number out of range");
  }
  const int16_t number = table[static_cast<size_t>(old_number)];
  return number == kKeepsNumber ? static_cast<int16_t>(old_number) : number;
}

void RenumberField(std::string& record, field::Span span, const RenumberTable& table) {
  const double value = NumericValue(Field(record, span));
  if (value >= 1 && value < 20 && table[static_cast<size_t>(RoundToInt(value))] != kKeepsNumber) {
    SetField(record, span, PlainTextBare(NewNumber(RoundToInt(value), table)));
  }
}

}  // namespace

std::string_view Field(std::string_view record, field::Span span) {
  return record.substr(span.offset, span.width);
}

// A record too short for the field is first extended with blanks; the fitted text then keeps later
// fields at their offsets.
void SetField(std::string& record, field::Span span, std::string_view text) {
  if (record.size() < span.offset + span.width) record.resize(span.offset + span.width, ' ');
  record.replace(span.offset, span.width, FitField(text, span.width));
}

bool MarkedRemoved(std::string_view record) {
  return Field(record, field::kIdNo) == "XXXX" || Field(record, field::kDate) == "12/32 ";
}

int16_t RecordDateKey(std::string_view record) {
  return static_cast<int16_t>(DateKey(Field(record, field::kDate)));
}

int16_t RecordAccountKey(std::string_view record) {
  return IntegerValue(Field(record, field::kAccount));
}

std::string ConvertV1Credit(std::string record) {
  SetField(record, field::kReceiving, "99");
  return record;
}

std::string ConvertV1Debit(std::string record) {
  // This view points into record, so it must not be used after SetField has changed the text.
  const std::string_view id = Field(record, field::kIdNo);
  if (id == "++++" || id == "----") SetField(record, field::kIdNo, "....");
  if (Field(record, field::kAccount) == "20") SetField(record, field::kAccount, "40");
  SetField(record, field::kReceiving, "00");
  return record;
}

std::string ConvertV2Debit(std::string record) {
  if (Field(record, field::kReceiving) == "20") SetField(record, field::kReceiving, "40");
  if (Field(record, field::kAccount) == "20") SetField(record, field::kAccount, "40");
  if (Field(record, field::kIdNo) == "----") SetField(record, field::kIdNo, "....");
  return record;
}

int16_t ConvertV2AccountKey(int16_t key) {
  auto expendable = [](int part) { return part == 20 ? 40 : part; };
  if (key < 100) return static_cast<int16_t>(expendable(key));
  // Both parts are mapped separately: 2005 splits into 20 and 5 and becomes 4005, while 520
  // becomes 540.
  return static_cast<int16_t>(expendable(key / 100) * 100 + expendable(key % 100));
}

std::string RenumberDebit(std::string record, const RenumberTable& table) {
  RenumberField(record, field::kReceiving, table);
  RenumberField(record, field::kAccount, table);
  return record;
}

int16_t RenumberAccountKey(int16_t key, const RenumberTable& table) {
  if (key < 100) return NewNumber(key, table);
  // With 3 renumbered to 7 and 5 to 12, key 305 becomes 7 * 100 + 12 = 712.
  return static_cast<int16_t>(NewNumber(key / 100, table) * 100 + NewNumber(key % 100, table));
}

}  // namespace pk::convert
