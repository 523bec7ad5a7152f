// $config.dat and the colour scheme.
#pragma once

#include "budget/shell/program.h"

namespace pk {

// Reads $config.dat into the state; a missing file runs the first-run reset, which creates
// every data file. An earlier-version file ends the program with the fatal message.
void LoadConfig(Program& program);
// Writes the 152 lines of $config.dat from the state.
void SaveConfig(Program& program);
// The 152 lines as SaveConfig writes them.
std::string ConfigFileBytes(const State& state);
// Fills ColorA, ColorB, ColorC and BoxAttr from DisplayMode (probing the display for 2).
void SetColorScheme(Program& program);

}  // namespace pk
