// What every screen of the converter works on: the screen, the keys, the files of the current
// folder, the field editor and the colour scheme.
#pragma once

#include <string>

#include "convert/color_scheme.h"
#include "platform/console.h"
#include "platform/field_editor.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace pk::convert {

struct Converter {
  Converter(Screen& s, Console& c, Files& f, std::string& farewell_text)
      : screen(s), console(c), files(f), editor(s, c), farewell(farewell_text) {}

  Screen& screen;
  Console& console;
  Files& files;
  FieldEditor editor;
  ColorScheme colors = ColorSchemeFor(1);
  std::string& farewell;

  // COLOR fg, bg.
  void Color(int foreground, int background) { screen.Color(foreground, background); }
};

}  // namespace pk::convert
