#include "budget/ui/common_screens.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "basic/error.h"
#include "basic/numbers.h"
#include "platform/color_slots.h"

namespace pk {

namespace {

constexpr char kFill = static_cast<char>(176);  // light shade
constexpr char kArrowUp = 24, kArrowDown = 25;
constexpr int kExitFailure = 1;  // the status of a program ended by a fatal or bad-file screen

// Grows text by one fill character at each end until it is at least `width` long.
void PadWithFill(std::string& text, size_t width) {
  while (text.size() < width) text = kFill + text + kFill;
}

void LineColours(Program& program) {
  const State& s = program.state;
  program.screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kDesktop]);
}

// Title and footer: padded to 78, one too many dropped from the front, from column 2.
void ShowFullLine(Program& program, std::string& text, int row) {
  PadWithFill(text, 78);
  if (text.size() > 78) text.erase(0, 1);
  LineColours(program);
  program.screen.PrintAt(row, 2, text);
}

// A frame with its inside blanked in the same attribute, nothing saved.
void Box(Screen& screen, int top, int left, int bottom, int right, int attr) {
  screen.Frame(top, left, bottom, right, attr);
  screen.BlankRect(top + 1, left + 1, bottom - 1, right - 1, attr);
}

// The red box of the message and fatal screens; text already padded.
void DrawMessageBox(Screen& screen, const std::string& text, std::string_view line12, int col15,
                    std::string_view line15) {
  Box(screen, 9, 20, 16, 60, kWhiteOnRedAttr);
  screen.Color(15, 4);
  screen.PrintAt(10, 24, text);
  screen.PrintAt(12, 24, line12);
  screen.PrintAt(13, 24, "information about this message.");
  screen.PrintAt(15, col15, line15);
}

// The message box, and on the rows it leaves free (11 and 14) a line each, centred inside its
// frame (columns 21-59) with a blank each side.
void MessageBoxWithLines(Program& program, std::string text, std::string_view line11,
                         std::string_view line14) {
  while (text.size() < 32) text = ' ' + text + ' ';
  Window window(program, 9, 20, 16, 60, kWhiteOnRedAttr);
  DrawMessageBox(program.screen, text, "Read Documentation for additional", 27,
                 "(Press Any Key to Continue)");
  constexpr size_t kWidth = 37;
  for (const auto& [row, line] : {std::pair{11, line11}, std::pair{14, line14}}) {
    const std::string_view shown = line.substr(0, kWidth);
    program.screen.PrintAt(row, 22 + static_cast<int>((kWidth - shown.size()) / 2),
                           std::string(shown));
  }
  program.console.GetKey();
}

[[noreturn]] void EndToDos(Program& program, int status) {
  program.screen.Color(7, 0);
  program.screen.Clear();
  throw ProgramEnd(status);
}

int HalfEven(double value) {
  return static_cast<int>(RoundHalfEven(value));
}

}  // namespace

void ShowTitle(Program& program, std::string& text) {
  if (text.empty()) text = " Pursekeep v3.0 ";
  ShowFullLine(program, text, 2);
}

void ShowFooter(Program& program, std::string& text) {
  if (text.empty())
    text = std::string(" Use ") + kArrowUp + kArrowDown + " to Select Desired Function ";
  ShowFullLine(program, text, 23);
}

void ShowRightTitle(Program& program, std::string& text) {
  PadWithFill(text, 44);
  LineColours(program);
  program.screen.PrintAt(2, 35, text);
}

void ShowRightFooter(Program& program, std::string& text, int form_flag) {
  if (text.empty()) text = std::string(" Use ") + kArrowUp + kArrowDown + " to Select Function ";
  PadWithFill(text, 39);
  LineColours(program);
  if (form_flag == 1 && program.state.AccountCount > 17) {
    text = std::string(3, kFill) + text + std::string(2, kFill);
    program.screen.PrintAt(23, 35, text);
  } else {
    program.screen.PrintAt(23, 40, text);
  }
}

void ShowTitle(Program& program, std::string_view text) {
  std::string copy(text);
  ShowTitle(program, copy);
}

void ShowFooter(Program& program, std::string_view text) {
  std::string copy(text);
  ShowFooter(program, copy);
}

void ShowRightTitle(Program& program, std::string_view text) {
  std::string copy(text);
  ShowRightTitle(program, copy);
}

void ShowRightFooter(Program& program, std::string_view text, int form_flag) {
  std::string copy(text);
  ShowRightFooter(program, copy, form_flag);
}

void ShowInvalidEntry(Program& program) {
  const State& s = program.state;
  Window window(program, 9, 27, 13, 55, s.BoxAttr[box_attr::kAlert]);
  program.screen.Color(s.ColorC[color_c::kBright], s.ColorA[color_a::kWarningBack]);
  program.screen.PrintAt(10, 32, "Invalid Data Entry!");
  program.screen.PrintAt(12, 29, "Press Any Key to Continue");
  program.console.GetKey();
}

void ShowMessage(Program& program, std::string text) {
  MessageBoxWithLines(program, std::move(text), {}, {});
}

void ShowMessage(Program& program, std::string text, std::string_view line11,
                 std::string_view line14) {
  MessageBoxWithLines(program, std::move(text), line11, line14);
}

void FatalMessage(Program& program, std::string text) {
  while (text.size() < 32) text = ' ' + text + ' ';
  DrawMessageBox(program.screen, text, "Read PURSEKEP.DOC for additional", 25,
                 "Press Any Key to return to DOS");
  program.console.GetKey();
  EndToDos(program, kExitFailure);
}

void BadFileExit(Program& program) {
  const State& s = program.state;
  Screen& screen = program.screen;
  program.console.Tone(100, 5);
  Box(screen, 8, 17, 14, 63, s.BoxAttr[box_attr::kErrorScreen]);
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(9, 21, "A bad or missing file was encountered.");
  screen.PrintAt(10, 21, "Be sure all required files are available");
  screen.PrintAt(11, 21, "and of the proper file structure.");
  screen.PrintAt(13, 26, "Press any key to return to DOS.");
  program.console.GetKey();
  EndToDos(program, kExitFailure);
}

void ShowSavingNotice(Program& program) {
  const State& s = program.state;
  if (s.CpuClass != 0 && s.StartDrive != 65 && s.StartDrive != 66) return;
  Screen& screen = program.screen;
  Box(screen, 10, 26, 14, 55, kWhiteOnRedAttr);
  screen.Color(15, 4);
  screen.PrintAt(11, 32, "Saving Data to Disk");
  screen.PrintAt(13, 34, "Please Wait.....");
}

void ShowErrorBox(Program& program, int error_number) {
  const State& s = program.state;
  Screen& screen = program.screen;
  screen.Frame(6, 23, 11, 57, s.BoxAttr[box_attr::kErrorScreen]);
  screen.BlankRect(7, 24, 10, 56, s.BoxAttr[box_attr::kWindow]);
  screen.Color(s.ColorC[color_c::kWarning], s.ColorA[color_a::kWarningBack]);
  screen.PrintAt(7, 35, "E R R O R !");
  screen.Color(s.ColorB[color_b::kNormal], s.ColorA[color_a::kDesktop]);
  screen.PrintAt(8, 34, "( 1498 -" + PlainTextInt(error_number) + " )");
  screen.PrintAt(10, 28, "Press any key to continue.");
  program.console.Tone(100, 10);
  program.console.GetKey();
}

Window::Window(Program& program, int top, int left, int bottom, int right, int attr)
    : screen_(program.screen), saved_(program.screen.Save(top, left - 2, bottom + 1, right)) {
  Box(screen_, top, left, bottom, right, attr);
}

Window::~Window() {
  if (std::uncaught_exceptions() == exceptions_) Close();
}

void Window::Close() {
  if (!open_) return;
  open_ = false;
  screen_.Restore(saved_);
}

ScreenKeeper::ScreenKeeper(Screen& screen, int top, int left, int bottom, int right)
    : screen_(screen), saved_(screen.Save(top, left, bottom, right)) {}

ScreenKeeper::~ScreenKeeper() {
  if (std::uncaught_exceptions() == exceptions_) Restore();
}

void ScreenKeeper::Restore() {
  screen_.Restore(saved_);
}

ChoiceMenu::ChoiceMenu(Program& program, std::vector<std::string> items, int frame_attr,
                       int item_fg, int item_bg, int highlight_fg, int highlight_bg)
    : ChoiceMenu(program, std::move(items), 0, 0, frame_attr, item_fg, item_bg, highlight_fg,
                 highlight_bg) {
  top_ = HalfEven((23.0 - size()) / 2.0);
  left_ = HalfEven((74.0 - width_) / 2.0);
  bottom_ = top_ + size() + 1;
  right_ = left_ + width_ + 7;
}

ChoiceMenu::ChoiceMenu(Program& program, std::vector<std::string> items, int top, int left,
                       int frame_attr, int item_fg, int item_bg, int highlight_fg, int highlight_bg)
    : program_(program),
      items_(std::move(items)),
      frame_attr_(frame_attr),
      item_fg_(item_fg),
      item_bg_(item_bg),
      highlight_fg_(highlight_fg),
      highlight_bg_(highlight_bg) {
  for (const auto& item : items_) width_ = std::max(width_, static_cast<int>(item.size()));
  // width_ is the longest item's length, so every pad is 0 or more.
  for (auto& item : items_)
    item = "  " + item + std::string(static_cast<size_t>(width_) - item.size(), ' ') + "  ";
  top_ = top;
  left_ = left;
  bottom_ = top_ + size() + 1;
  right_ = left_ + width_ + 7;
}

void ChoiceMenu::Draw() {
  Screen& screen = program_.screen;
  const State& s = program_.state;
  Box(screen, top_, left_, bottom_, right_, frame_attr_);
  for (int i = 1; i <= size(); ++i) DrawItem(i, false);
  if (s.DisplayMode == 0) {
    screen.Color(s.ColorA[color_a::kDesktop], s.ColorA[color_a::kDesktop]);
    for (int row = top_ + 1; row <= bottom_ + 1; ++row) screen.PrintAt(row, left_ - 2, "  ");
    // The shadow under the box: right_ lies past left_ by the items' width and more.
    screen.PrintAt(bottom_ + 1, left_, std::string(static_cast<size_t>(right_ - 1 - left_), ' '));
  }
}

void ChoiceMenu::DrawItem(int i, bool highlighted) {
  if (i < 1 || i > size()) return;
  Screen& screen = program_.screen;
  if (highlighted)
    screen.Color(highlight_fg_, highlight_bg_);
  else
    screen.Color(item_fg_, item_bg_);
  screen.PrintAt(top_ + i, left_ + 2, items_[static_cast<size_t>(i - 1)]);  // 1..size(), checked
}

int ChoiceMenu::Choose(int& highlighted, std::string_view hot_keys,
                       const std::function<void()>& after_key) {
  bool first = true;
  for (;;) {
    program_.screen.Locate(1, 1);
    const Key k = program_.console.GetKey();
    if (first && after_key) after_key();
    first = false;
    if (k.code == key::kEsc) return 0;
    if (k.code == key::kEnter) return highlighted;
    if (k.extended) {
      if (k.code != key::kDown && k.code != key::kUp) continue;
      DrawItem(highlighted, false);
      highlighted = k.code == key::kDown ? Next(highlighted) : Previous(highlighted);
      DrawItem(highlighted, true);
      continue;
    }
    if (k.code <= 0 || k.code >= 128) continue;
    // Caps Lock cannot be switched off from here: an upper-case letter is its hot key too.
    const auto hot = hot_keys.find(static_cast<char>(std::tolower(k.code)));
    if (hot != std::string_view::npos && static_cast<int>(hot) < size())
      return static_cast<int>(hot) + 1;
  }
}

}  // namespace pk
