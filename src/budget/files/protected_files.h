// The files of a budget folder that no output may be written into: a printer destination or
// an export's output file appended to or written over one of them would damage it.
#pragma once

#include <string>
#include <vector>

#include "budget/files/file_names.h"
#include "budget/files/payee_rules.h"

namespace pk {

// The program's own files (the data files, the pending entries, the import queue), a queue set
// aside, and the payee rules.
inline std::vector<std::string> ProtectedFileNames() {
  std::vector<std::string> names = OwnFileNames();
  for (std::string_view name : {kDamagedQueueFile, kPayeeRulesFile})
    names.emplace_back(name);
  return names;
}

}  // namespace pk
