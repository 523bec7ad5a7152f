// Screen elements every screen shares: title and footer lines, notices, message boxes,
// the error box, windows and the pop-up choice menu.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "budget/ui/program.h"

namespace pk {

// Texts are padded in place, as callers keep and reuse them.
void ShowTitle(Program& program, std::string& text);
void ShowFooter(Program& program, std::string& text);
void ShowRightTitle(Program& program, std::string& text);
void ShowRightFooter(Program& program, std::string& text, int form_flag);
// By value, for callers that have a literal.
void ShowTitle(Program& program, std::string_view text = {});
void ShowFooter(Program& program, std::string_view text = {});
void ShowRightTitle(Program& program, std::string_view text);
void ShowRightFooter(Program& program, std::string_view text, int form_flag);

void ShowInvalidEntry(Program& program);
void ShowMessage(Program& program, std::string text);
// The same box with a line of its own on each row it leaves free: row 11 (under the text)
// and row 14 (above the key line), centred and cut to the box's 37 columns.
void ShowMessage(Program& program, std::string text, std::string_view line11,
                 std::string_view line14);
[[noreturn]] void FatalMessage(Program& program, std::string text);
[[noreturn]] void BadFileExit(Program& program);
void ShowSavingNotice(Program& program);
void ShowErrorBox(Program& program, int error_number);

// A window: saves the covered rectangle (the frame plus one row below and two columns to
// the left), draws a double-line frame and blanks its inside in attr; the destructor (or
// Close) gives the covered cells back. A window left by an exception (an error, the restart
// request, the end of the program) gives nothing back: the error handler shows its box over
// the screen as it stood, and the restart redraws everything.
class Window {
 public:
  Window(Program& program, int top, int left, int bottom, int right, int attr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  void Close();

 private:
  Screen& screen_;
  SavedRect saved_;
  bool open_ = true;
  int exceptions_ = std::uncaught_exceptions();
};

// Saves the whole screen area rows 1-24 (or any rectangle) and gives it back on scope exit,
// except when the scope is left by an exception (as Window).
class ScreenKeeper {
 public:
  ScreenKeeper(Screen& screen, int top = 1, int left = 1, int bottom = 24, int right = 80);
  ~ScreenKeeper();
  ScreenKeeper(const ScreenKeeper&) = delete;
  ScreenKeeper& operator=(const ScreenKeeper&) = delete;
  void Restore();  // puts the cells back now (the keeper stays armed)

 private:
  Screen& screen_;
  SavedRect saved_;
  int exceptions_ = std::uncaught_exceptions();
};

// The pop-up choice menu drawing shared by the main, utilities, reports and list menus:
// items padded to the longest and framed by two blanks, a double-line box, a shadow on
// monochrome displays. Each menu runs its own key loop with Highlight/Unhighlight.
class ChoiceMenu {
 public:
  // frame_attr: the box attribute; item colours fg on bg; highlight colours hfg on hbg.
  // This one places the box as the main menu does: top (23 - n) / 2, left (74 - w) / 2,
  // halves to even.
  ChoiceMenu(Program& program, std::vector<std::string> items, int frame_attr, int item_fg,
             int item_bg, int highlight_fg, int highlight_bg);
  // A box whose frame starts at top, left; bottom = top + n + 1, right = left + w + 7 (w the
  // longest item), items at row top + i, column left + 2.
  ChoiceMenu(Program& program, std::vector<std::string> items, int top, int left, int frame_attr,
             int item_fg, int item_bg, int highlight_fg, int highlight_bg);
  int top() const { return top_; }
  int left() const { return left_; }
  int bottom() const { return bottom_; }
  int right() const { return right_; }
  int size() const { return static_cast<int>(items_.size()); }
  // Frame, blanks, items, and the shadow on monochrome displays.
  void Draw();
  void DrawItem(int i, bool highlighted);  // i from 1
  // 1-based index after a Down/Up move with wrap-around.
  int Next(int i) const { return i % size() + 1; }
  int Previous(int i) const { return i == 1 ? size() : i - 1; }
  // The key loop every menu shares: with the cursor at row 1, column 1, keys are read until
  // one chooses an item: Enter the highlighted one, a hot key its own (hot_keys[i - 1] is the
  // lower-case key of item i, and its upper-case letter chooses it too, as Caps Lock may be
  // on). Esc gives 0. The Down and Up keys move the highlight with wrap-around; the letters
  // "P" and "H", whose codes are theirs, do not.
  // after_key, when given, runs once the first key has been read.
  int Choose(int& highlighted, std::string_view hot_keys,
             const std::function<void()>& after_key = {});

 private:
  Program& program_;
  std::vector<std::string> items_;
  int width_ = 0;
  int top_ = 0, left_ = 0, bottom_ = 0, right_ = 0;
  int frame_attr_, item_fg_, item_bg_, highlight_fg_, highlight_bg_;
};

}  // namespace pk
