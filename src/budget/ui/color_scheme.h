// The budget program's colour scheme: the colour tables for colour and monochrome displays.
#pragma once

#include "budget/ui/program.h"

namespace pk {

// Fills ColorA, ColorB, ColorC and BoxAttr from DisplayMode (probing the display for 2);
// platform/color_slots.h names what each slot colours.
void SetColorScheme(Program& program);

}  // namespace pk
