// One run of the budget program: its state and the machine it runs on. Tests make as many as
// they like in one process.
#pragma once

#include <string>

#include "budget/model/state.h"
#include "platform/console.h"
#include "platform/devices.h"
#include "platform/field_editor.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace pk {

struct Program {
  Program(Screen& screen_, Console& console_, Files& files_, Devices& devices_)
      : screen(screen_),
        console(console_),
        editor(screen_, console_),
        files(files_),
        devices(devices_) {}

  State state;
  Screen& screen;
  Console& console;
  FieldEditor editor;
  Files& files;  // the current folder
  Devices& devices;
  // A line for the terminal once the program has ended and given the screen back: what the
  // user must still hear of when the screen is gone (no backup made, files of an earlier
  // version). Empty for none.
  std::string farewell;
};

}  // namespace pk
