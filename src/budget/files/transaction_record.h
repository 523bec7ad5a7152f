// The 65-byte transaction record of debits.dat and credits.dat.
#pragma once

#include <string>
#include <string_view>

namespace pk {

constexpr int kRecordLength = 65;

// ID Nos. the program writes itself.
namespace entry_id {
constexpr const char* kNotation = "****";     // notations and the debit half of a transfer
constexpr const char* kAddition = "++++";     // the credit half of a transfer, edited credits
constexpr const char* kSubtraction = "----";  // a begun month's negative carried balance
constexpr const char* kRemoved = "XXXX";      // an entry removed in an edit screen
}  // namespace entry_id

// An ID No. the program made (a notation or transfer, "*", "+" or "-" first): its entry moves
// no balance when posted and cannot be edited.
bool IsProgramMadeId(std::string_view id);
// An ID No. the user may not type: a program-made one or a removed entry's "X".
bool IsReservedId(std::string_view id);
// A notation's ID No. ("*" first).
bool IsNotationId(std::string_view id);

struct TransactionRecord {
  std::string receiving;  // 2: receiving account ("00", "99", two blanks, ...)
  std::string id;         // 4: ID No. ("....", "****", "++++", "----", "-+-+", "XXXX", typed)
  std::string date;       // 6: "MM/DD "
  std::string payee;      // 25: payee (debits) or from (credits)
  std::string item;       // 18
  std::string amount;     // 8: amount text; its value is NumericValue(amount)
  std::string account;    // 2: account number (debits) or income number (credits) as text

  // The 65 bytes, each field cut or blank-padded to its width.
  std::string Bytes() const;
  // Splits 65 bytes (shorter data is blank-padded) into the fields, unchanged.
  static TransactionRecord Parse(std::string_view bytes);
};

}  // namespace pk
