// The kit's one-line field editor.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/screen.h"

namespace pk {

// Modes of Edit, combined by adding.
namespace edit_mode {
constexpr int kLower = 1;             // letters forced to lower case
constexpr int kUpper = 2;             // letters forced to upper case
constexpr int kDigits = 3;            // digits only
constexpr int kNumberChars = 7;       // 3 + 4: the characters of "1234567890.,%$+-*/"
constexpr int kExitOnExtended = 128;  // extended keys the editor does not use end the edit
}  // namespace edit_mode

class FieldEditor {
 public:
  FieldEditor(Screen& screen, Console& console) : screen_(screen), console_(console) {}

  // Edits text in place at row, col in attr; its width is its length and the cursor starts on
  // its first character. Returns the key that ended the edit: Enter and Esc always end it; with
  // mode + 128 so does any extended key it does not use itself. A typed character the mode
  // does not take (a letter in a digits field, Tab, a control character, a character outside
  // code page 437) is refused with a short tone and changes nothing.
  Key Edit(std::string& text, int row, int col, int attr, int mode);

  bool insert_mode() const { return insert_; }

 private:
  Screen& screen_;
  Console& console_;
  bool insert_ = false;  // the Insert key toggles it; it lasts across edits, as the kit's did
};

}  // namespace pk
