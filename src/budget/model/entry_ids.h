// The ID Nos. that mark what a record is: the ones the program writes itself, and the rules
// on which ID Nos. a user may type.
#pragma once

#include <string_view>

namespace pk {

// ID Nos. the program writes itself.
namespace entry_id {
constexpr const char* kNotation = "****";     // notations and the debit half of a transfer
constexpr const char* kAddition = "++++";     // the credit half of a transfer, edited credits
constexpr const char* kSubtraction = "----";  // a begun month's negative carried balance
constexpr const char* kRemoved = "XXXX";      // an entry removed in an edit screen
constexpr const char* kBeginMarker = "-+-+";  // the marker of a begun month
constexpr const char* kNoNumber = "....";     // a debit entered without an ID No.
}  // namespace entry_id

// An ID No. the program made (a notation or transfer, "*", "+" or "-" first): its entry moves
// no balance when posted and cannot be edited.
bool IsProgramMadeId(std::string_view id);
// An ID No. the user may not type: a program-made one or a removed entry's "X".
bool IsReservedId(std::string_view id);
// A notation's ID No. ("*" first).
bool IsNotationId(std::string_view id);

}  // namespace pk
