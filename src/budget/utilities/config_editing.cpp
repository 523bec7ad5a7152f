#include "budget/utilities/config_editing.h"

#include <vector>

#include "basic/numbers.h"
#include "budget/ui/common_screens.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

// The field covers columns 30 to 36, the last seven places of the nine-place "$$####.##" figure
// both editors print from column 28. They print that figure again after an edit.
constexpr int kAmountColumn = 30;
constexpr int kAmountWidth = 7;
constexpr float kLargestAmount = 9999.99f;
constexpr int kCancelItem = 4;

}  // namespace

void ListColours(Program& program) {
  program.screen.Color(program.state.ColorB[color_b::kListLine],
                       program.state.ColorA[color_a::kHighlightBack]);
}

std::string FieldFooterText() {
  return std::string(" ") + char{24} + char{25} + " to Select   <ENTER> = Menu ";
}

FieldExit ExitOf(Key k) {
  if (k.code == key::kEsc || k.code == key::kEnter) return FieldExit::kMenu;
  if (k.code == key::kUp) return FieldExit::kPrevious;
  return FieldExit::kNext;
}

std::string AmountFieldText(float amount) {
  std::string text = PlainTextBare(amount);
  if (text.size() < kAmountWidth) text.resize(kAmountWidth, ' ');
  return text;
}

Key EditAmountField(Program& program, float amount, int row,
                    const std::function<bool(float value)>& take) {
  std::string text = AmountFieldText(amount);
  std::string noted = text;
  for (;;) {
    const Key k =
        program.editor.Edit(text, row, kAmountColumn, program.state.BoxAttr[box_attr::kField],
                            edit_mode::kExitOnExtended + edit_mode::kNumberChars);
    // Replaced by a number above the limit, so that a "%" takes the same path as an amount that is
    // too large.
    if (text.find('%') != std::string::npos) text = "99999999";
    const double value = NumericValue(text);
    // Only the upper end is checked; a negative value goes on to take. As a float the limit is
    // slightly above 9999.99, about 9999.9902, so a typed 9999.99 passes.
    if (value > kLargestAmount) {
      ShowInvalidEntry(program);
      text = std::string(kAmountWidth, ' ');
      // From here on a refusal by take brings back the blank field, not the amount the edit began
      // with.
      noted = text;
      continue;
    }
    if (take(static_cast<float>(value))) return k;
    text = noted;
  }
}

void RunConfigEditMenu(Program& program, const std::array<std::string, 5>& items,
                       const std::function<int(int item)>& perform,
                       const std::function<void()>& on_f2) {
  const State& s = program.state;
  ChoiceMenu menu(program, std::vector<std::string>(items.begin(), items.end()), 12, 44,
                  s.BoxAttr[box_attr::kMainMenu], s.ColorA[color_a::kEditMenuText],
                  s.ColorB[color_b::kMenuItemBack], s.ColorC[color_c::kBright],
                  s.ColorA[color_a::kHighlightBack]);
  menu.Draw();
  int highlighted = 1;
  menu.DrawItem(highlighted, true);
  for (;;) {
    program.screen.Locate(1, 1);
    const Key k = program.console.GetKey();
    const int code = k.code;
    int chosen = 0;
    // The cursor and function keys as keys: the letters "P", "H" and "<" share their codes.
    if (k.extended && (code == key::kDown || code == key::kUp)) {
      menu.DrawItem(highlighted, false);
      highlighted = code == key::kDown ? menu.Next(highlighted) : menu.Previous(highlighted);
      menu.DrawItem(highlighted, true);
    } else if (k.extended && code == key::kF2) {
      // Calling an empty std::function would throw, and the incomes editor passes none.
      if (on_f2) on_f2();
    } else if (code == key::kEnter) {
      chosen = highlighted;
    } else if (code == key::kEsc) {
      chosen = kCancelItem;
    }
    if (chosen == 0) continue;
    menu.DrawItem(highlighted, false);
    highlighted = perform(chosen);
    // Esc also comes through perform, as item 4, so the menu closes on it only because perform
    // returns 0 for that item. Any other result is highlighted next and must be from 1 to 5.
    if (highlighted == 0) return;
    menu.DrawItem(highlighted, true);
  }
}

}  // namespace pk
