// $config.dat: the accounts, the incomes and the display mode.
#pragma once

#include "budget/model/state.h"
#include "platform/files.h"

namespace pk {

// What ReadConfig found.
enum class ConfigRead { kRead, kMissing, kPreviousVersion };

// Reads $config.dat into the state. A missing file changes nothing; a file of the previous
// version ("Reserved" as its version mark) is read only as far as that mark.
ConfigRead ReadConfig(Files& files, State& state);
// Writes the 152 lines of $config.dat from the state.
void SaveConfig(Files& files, const State& state);
// The 152 lines as SaveConfig writes them.
std::string ConfigFileBytes(const State& state);

}  // namespace pk
