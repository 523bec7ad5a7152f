// The field editor's refusals: a typed character the field does not take changes nothing and
// is refused aloud (a short tone), never stored and never dropped without a word.
#include "platform/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_console.h"

namespace pk {
namespace {

using namespace key;

TEST(FieldEditor, TabAndCharactersOutsideTheCodePageAreRefusedAloud) {
  const struct {
    const char* what;
    int mode;
    std::vector<Key> typed;
    std::string stored;
    size_t tones;
  } cases[] = {
      {"Tab in a text field",
       edit_mode::kUpper,
       {Plain('a'), Plain(kTab), Plain('b')},
       "AB    ",
       1},
      {"euro sign",
       edit_mode::kUpper,
       {Plain('a'), Plain(kNotInCodePage), Plain('b')},
       "AB    ",
       1},
      {"Ctrl+A and Ctrl+Z", 0, {Plain(1), Plain(26), Plain('x')}, "x     ", 2},
      {"letter in a digits field",
       edit_mode::kDigits,
       {Plain('1'), Plain('x'), Plain('2')},
       "12    ",
       1},
      {"code page letters are taken",
       edit_mode::kUpper,
       {Plain(0x82), Plain(0xB0)},
       "\x82\xB0    ",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Screen screen;
    ScriptedConsole console;
    for (const Key& k : c.typed) console.Press(k);
    console.Press(Plain(kEnter));
    FieldEditor editor(screen, console);
    std::string text(6, ' ');
    EXPECT_EQ(editor.Edit(text, 5, 10, 0x1F, c.mode), Plain(kEnter));
    EXPECT_EQ(text, c.stored);
    EXPECT_EQ(console.tones().size(), c.tones);
  }
}

}  // namespace
}  // namespace pk
