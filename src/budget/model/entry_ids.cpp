#include "budget/model/entry_ids.h"

namespace pk {

bool IsProgramMadeId(std::string_view id) {
  return !id.empty() && (id[0] == '*' || id[0] == '+' || id[0] == '-');
}

bool IsReservedId(std::string_view id) {
  return IsProgramMadeId(id) || (!id.empty() && id[0] == 'X');
}

bool IsNotationId(std::string_view id) {
  return !id.empty() && id[0] == '*';
}

}  // namespace pk
