// The 65-byte transaction records and the changes each conversion makes to them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pk::convert {

constexpr int kRecordLength = 65;

// Field offsets and widths of a record.
namespace field {
struct Span {
  size_t offset, width;
};
constexpr Span kReceiving{0, 2};
constexpr Span kIdNo{2, 4};
constexpr Span kDate{6, 6};
constexpr Span kPayee{12, 25};
constexpr Span kItem{37, 18};
constexpr Span kAmount{55, 8};
constexpr Span kAccount{63, 2};
}  // namespace field

std::string_view Field(std::string_view record, field::Span span);
// The text cut or blank-padded to the field's width.
void SetField(std::string& record, field::Span span, std::string_view text);

// "XXXX" as ID No. or "12/32 " as date: an entry removed by the budget program.
bool MarkedRemoved(std::string_view record);

// Month-index date key of the record's date (month x 100 + day).
int16_t RecordDateKey(std::string_view record);
// The account (income) number field's value, rounded to a whole number.
int16_t RecordAccountKey(std::string_view record);

// A version 1.x credit: receiving account "99".
std::string ConvertV1Credit(std::string record);
// A version 1.x debit: ID No. "++++" and "----" become "....", account "20" (the old
// Expendable account) becomes "40", receiving account "00".
std::string ConvertV1Debit(std::string record);
// A version 2.x debit: receiving account and account "20" become "40", ID No. "----" "....".
std::string ConvertV2Debit(std::string record);
// An account key of a version 2.x index with the old Expendable account 20 made 40, in the
// whole key below 100 and in either part of a larger key.
int16_t ConvertV2AccountKey(int16_t key);

// New account number per old number 0..99; kKeepsNumber: the number stays, and a field that
// holds it is left as it is.
using RenumberTable = std::array<int16_t, 100>;
constexpr int16_t kKeepsNumber = -1;

// The receiving account and the account field of a debit: a value from 1 up to (not
// including) 20 that is given a new number becomes the plain text of it; other values stay.
std::string RenumberDebit(std::string record, const RenumberTable& table);
// An index account key: below 100 its new number; else the new numbers of its two parts.
// A key or part outside 0..99 raises BasicError(9).
int16_t RenumberAccountKey(int16_t key, const RenumberTable& table);

}  // namespace pk::convert
