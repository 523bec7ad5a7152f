/*
 * Edits a fixed-width field on the screen, key by key, until a key ends it. The length of the text
 * on entry is the width, and every edit keeps it: inserting drops the last character, deleting
 * adds a blank at the end. Changes go straight into the caller's string, so they are there after
 * Esc too, and the returned key tells the caller how the edit ended.
 */
#include "platform/field_editor.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace pk {

namespace {

// A short high tone: the field does not take the key typed.
constexpr int kRefusedHz = 880, kRefusedTicks = 1;

// Typed characters a field can hold: code page 437 from the blank up. Tab and the other
// control characters are keys the field does not use (a Tab in a payee would break the
// columns of every printed report), and so is a character outside the code page.
bool AcceptedByMode(int base_mode, int ch) {
  if (ch < 32 || ch > 255) return false;
  switch (base_mode) {
    case edit_mode::kDigits:
      return ch >= '0' && ch <= '9';
    case edit_mode::kNumberChars:
      return std::string_view("1234567890.,%$+-*/").find(static_cast<char>(ch)) !=
             std::string_view::npos;
    default:
      return true;
  }
}

// Only ASCII letters change case; code page 437 letters from 128 up stay as typed.
int ForcedCase(int base_mode, int ch) {
  if (ch < 128 && base_mode == edit_mode::kLower) return std::tolower(ch);
  if (ch < 128 && base_mode == edit_mode::kUpper) return std::toupper(ch);
  return ch;
}

bool IsWordChar(char ch) {
  return ch != ' ';
}

}  // namespace

Key FieldEditor::Edit(std::string& text, int row, int col, int attr, int mode) {
  const int width = static_cast<int>(text.size());
  // The mask keeps the bits below the flag, so the flag must be a single bit above all base modes.
  const int base_mode = mode & (edit_mode::kExitOnExtended - 1);
  const bool exit_on_extended = (mode & edit_mode::kExitOnExtended) != 0;
  int pos = 0;
  const int last = std::max(0, width - 1);

  const int saved_attr = screen_.attr();
  // The low four bits are the foreground, the rest the background: 79 gives 15 on 4. The caller's
  // colours are put back after each drawing.
  auto draw = [&] {
    screen_.Color(attr & 15, attr >> 4);
    screen_.PrintAt(row, col, text);
    screen_.Locate(row, col + pos);
    screen_.Color(saved_attr & 15, saved_attr >> 4);
  };

  screen_.ShowCursor(true);
  for (;;) {
    draw();
    const Key k = console_.GetKey();
    if (!k.extended) {
      if (k.code == key::kEnter || k.code == key::kEsc) return k;
      // A field of no width has no cell to change, so typed characters stop here.
      if (width == 0) continue;
      if (k.code == key::kBackspace) {
        if (pos > 0) {
          text.erase(static_cast<size_t>(pos - 1), 1);
          text.push_back(' ');
          --pos;
        }
        continue;
      }
      if (!AcceptedByMode(base_mode, k.code)) {
        console_.Tone(kRefusedHz, kRefusedTicks);
        continue;
      }
      const char ch = static_cast<char>(ForcedCase(base_mode, k.code));
      // With "ABCD" and the cursor on B, inserting X gives "AXBC". On the last cell the cursor
      // stays put, and further typing replaces that cell.
      if (insert_) {
        text.insert(text.begin() + pos, ch);
        text.pop_back();
      } else {
        text[static_cast<size_t>(pos)] = ch;
      }
      pos = std::min(pos + 1, last);
      continue;
    }
    switch (k.code) {
      case key::kLeft:
        pos = std::max(0, pos - 1);
        break;
      case key::kRight:
        pos = std::min(last, pos + 1);
        break;
      case key::kHome:
        pos = 0;
        break;
      case key::kEnd: {
        const auto end = text.find_last_not_of(' ');
        // One past the last non-blank, but within the field: "AB   " gives 2, a full "ABCDE" gives
        // 4.
        pos = end == std::string::npos ? 0 : std::min(last, static_cast<int>(end) + 1);
        break;
      }
      // Back over blanks, then to the start of the word: in "PAY RENT", from 4 to 0.
      case key::kCtrlLeft:
        while (pos > 0 && !IsWordChar(text[static_cast<size_t>(pos - 1)])) --pos;
        while (pos > 0 && IsWordChar(text[static_cast<size_t>(pos - 1)])) --pos;
        break;
      case key::kCtrlRight:
        while (pos < last && IsWordChar(text[static_cast<size_t>(pos)])) ++pos;
        while (pos < last && !IsWordChar(text[static_cast<size_t>(pos)])) ++pos;
        break;
      case key::kDel:
        // Without this test an empty field would grow by the added blank.
        if (width > 0) {
          text.erase(static_cast<size_t>(pos), 1);
          text.push_back(' ');
        }
        break;
      case key::kCtrlEnd:
        for (int i = pos; i < width; ++i) text[static_cast<size_t>(i)] = ' ';
        break;
      case key::kIns:
        insert_ = !insert_;
        break;
      default:
        // Keys handled above never end the edit, even with the flag set.
        if (exit_on_extended) {
          draw();
          return k;
        }
        break;
    }
  }
}

}  // namespace pk
