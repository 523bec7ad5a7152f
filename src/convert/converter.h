// The $CONVERT program: turns the files of versions 1.x and 2.x into files of version 3.0.
#pragma once

#include "platform/console.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace pk::convert {

// Runs the converter until it ends; returns the exit status.
int RunConverter(Screen& screen, Console& console, Files& files, Devices& devices);

}  // namespace pk::convert
