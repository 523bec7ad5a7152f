// The 65-byte transaction record of debits.dat and credits.dat.
#pragma once

#include <string>
#include <string_view>

#include "budget/model/entry_ids.h"

namespace pk {

constexpr int kRecordLength = 65;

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
