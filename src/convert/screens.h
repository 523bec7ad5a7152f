// The converter's screen elements: desktop, title and footer lines, message box, error box,
// month prompt, conversion window and the end of the program.
#pragma once

#include <string>
#include <string_view>

#include "convert/context.h"
#include "platform/screen.h"

namespace pk::convert {

constexpr std::string_view kDefaultTitle = " PURSEKEEP - Convert Files Utility  v3.0 ";
// " Use " + up and down arrows + " to Select Desired Function ".
std::string DefaultFooter();

// Padded with the light-shade character at both ends to 78 characters and printed at row 2
// (title) or row 23 (footer), column 2, in ColorC(1) on ColorA(1).
void ShowTitle(Converter& cv, std::string_view text);
void ShowFooter(Converter& cv, std::string_view text);

// Bars, frames, lines and the desktop interior.
void DrawDesktop(Converter& cv);

// Clears the screen in light grey on black and ends the program with the status.
[[noreturn]] void EndProgram(Converter& cv, int status = 0);

// The message box: Esc ends the program (with esc_status), any other key closes it.
void ShowConverterMessage(Converter& cv, std::string text, int esc_status = 0);

// The error box: waits for a key and ends the program with status 1.
[[noreturn]] void ShowConverterError(Converter& cv, int number);

// Asks the month of the last entry into the old version: 1..12, or ends the program.
int AskMonth(Converter& cv);

// The window shown while a conversion runs.
class ConversionWindow {
 public:
  ConversionWindow(Converter& cv, std::string_view line1, std::string_view line2);
  // Shows the completion text and waits for a key.
  void Complete();
  // Gives back the cells it covered.
  void Close();

 private:
  Converter& cv_;
  SavedRect saved_;
};

}  // namespace pk::convert
