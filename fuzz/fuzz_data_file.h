// One fuzz target per data file of the budget program: the input is the file; a file the
// loader accepts is saved, loaded and saved again, and the two saves must be byte for byte the
// same (a file the program wrote loads back to itself).
#pragma once

#include "fuzz_support.h"

namespace pk::fuzz {

// `prepare` makes the other files the loader expects (a first start); `load` reads the file
// into the program; `save` gives the bytes the program would write for it.
template <typename Prepare, typename Load, typename Save>
int FuzzDataFile(const uint8_t* data, size_t size, const char* name, Prepare prepare, Load load,
                 Save save) {
  std::string first_save;
  {
    Folder folder;
    BudgetOn budget(folder);
    prepare(budget.program);
    folder.Write(name, Bytes(data, size));
    if (!Accepted([&] { load(budget.program); })) return 0;
    first_save = save(budget.program);
  }
  Folder folder;
  BudgetOn budget(folder);
  prepare(budget.program);
  folder.Write(name, first_save);
  Require(Accepted([&] { load(budget.program); }), "a saved file loads again");
  Require(save(budget.program) == first_save, "a saved file saves again byte for byte");
  return 0;
}

}  // namespace pk::fuzz
