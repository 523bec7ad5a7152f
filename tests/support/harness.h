// The fixture of screen scenarios: one budget program on a scripted console, in a fresh
// temporary folder (removed afterwards) with its own drive-A folder, printer file and a fixed
// system date.
//
//   ScenarioProgram p;                 // 06-15-2026, colour display, drive A: ready
//   p.Type("r");                       // keys for the program, read in this order
//   p.Press(Plain(key::kEsc));
//   p.Run();                           // RunBudgetProgram until the keys run out
//   EXPECT_EQ(p.Bytes(2, 2, 79), ...);  // the screen where the keys ran out
//   p.ScreenAtKey(3);                  // the screen when the program waited for its 3rd key
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "budget/ui/program.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/scripted_console.h"

namespace pk::test {

struct ScenarioOptions {
  std::string date = "06-15-2026";  // the system date, MM-DD-YYYY
  bool colour = true;               // the display type the program finds
  bool drive_a_ready = true;        // the drive-A folder exists
  bool run_from_drive_a = false;    // the working folder lies inside the drive-A folder
  bool drive_a_is_default = false;  // the drive-A folder is the program's own (made on use)
  std::string printer = {};         // the printer destination; empty: pursekep.prn here
  // Another program's drive-A folder, shared with it; empty: one of its own.
  std::filesystem::path shared_drive_a = {};
  // How long it waits for another program to let go of drive A:.
  std::chrono::milliseconds drive_a_wait{3000};
};

// How a run ended.
enum class Outcome { kReturned, kKeysRanOut, kProgramEnded };

// Any screen: the current one or a copy kept at a key wait.
std::string RowText(const Screen& screen, int row);             // Unicode characters, UTF-8
bool ScreenShows(const Screen& screen, std::string_view text);  // some row holds these bytes
std::string ScreenText(const Screen& screen);   // the 25 rows as Unicode text, a line each
std::string ScreenAttrs(const Screen& screen);  // 25 rows of attributes, two hex digits a cell

// Compares text with the golden file tests/fixtures/<name>; with PK_UPDATE_GOLDEN=1 in the
// environment the file is written instead (regenerate on purpose, then review the diff).
void ExpectGolden(const std::string& name, const std::string& text);

// The scripted console, keeping a copy of the screen at every key wait and every pause, and
// able to make a key read fail with an error, as a screen's file operation would.
class ScenarioConsole : public ScriptedConsole {
 public:
  explicit ScenarioConsole(const Screen& screen) : screen_(screen) {}
  Key GetKey() override;
  void Pause(int ms) override;
  // The key read after all the keys queued so far raises BasicError(number) instead.
  void RaiseError(int number) { errors_.push_back({keys_read_ + keys_left(), number}); }

  // The screen at each key wait (the last one is where the keys ran out) and each pause.
  const std::vector<Screen>& key_screens() const { return key_screens_; }
  const std::vector<Screen>& pause_screens() const { return pause_screens_; }

 private:
  const Screen& screen_;
  std::vector<Screen> key_screens_, pause_screens_;
  std::vector<std::pair<size_t, int>> errors_;  // position among the keys, error number
  size_t keys_read_ = 0;
};

class ScenarioProgram {
 public:
  explicit ScenarioProgram(ScenarioOptions options = {});
  ~ScenarioProgram();
  ScenarioProgram(const ScenarioProgram&) = delete;
  ScenarioProgram& operator=(const ScenarioProgram&) = delete;

  Program& program() { return *program_; }
  State& state() { return program_->state; }
  Screen& screen() { return *screen_; }
  ScenarioConsole& console() { return *console_; }
  Files& files() { return *files_; }
  Devices& devices() { return *devices_; }
  const std::filesystem::path& dir() const { return dir_; }
  const std::filesystem::path& drive_a() const { return drive_a_; }

  // Keys, read by the program in this order.
  void Type(std::string_view text) { console_->Type(text); }
  void Press(Key k) { console_->Press(k); }
  void Press(std::initializer_list<Key> keys) { console_->Press(keys); }
  // The key read after all the keys queued so far fails with BasicError(number).
  void RaiseError(int number) { console_->RaiseError(number); }

  // RunBudgetProgram until it ends or the keys run out.
  Outcome Run();
  // Any piece of the program, until it returns, ends the program or the keys run out.
  Outcome Call(const std::function<void()>& body);
  // The exit status of the last run that ended the program.
  int exit_status() const { return exit_status_; }
  // The start-up's loading without its screens: configuration, memorized entries, colour
  // scheme, working and start date from the system date, balances and both month indexes.
  // For scenarios that Call one screen directly.
  void Prepare();
  // A new run of the program on the same folders: fresh state, screen and keys, as when the
  // user starts it again.
  void NewRun();
  // The same, on another day (MM-DD-YYYY): the user starts the program again later on.
  void NewRun(std::string date);

  // The screen at the program's n-th key wait (from 1), and how many waits there were.
  const Screen& ScreenAtKey(size_t n) const { return console_->key_screens().at(n - 1); }
  size_t key_waits() const { return console_->key_screens().size(); }

  // The screen now. Rows and columns from 1.
  std::string Bytes(int row, int from = 1, int to = Screen::kCols) const {
    return screen_->Text(row, from, to);  // code page 437
  }
  std::string Row(int row) const { return RowText(*screen_, row); }
  int Attr(int row, int col) const { return screen_->At(row, col).attr; }
  bool Shows(std::string_view text) const { return ScreenShows(*screen_, text); }
  std::string RenderText() const { return ScreenText(*screen_); }
  std::string RenderAttrs() const { return ScreenAttrs(*screen_); }

  // Files of the working folder and of drive A:.
  void WriteFile(std::string_view name, std::string_view bytes);
  std::string ReadFile(std::string_view name) const;
  bool HasFile(std::string_view name) const;
  bool RemoveFile(std::string_view name);
  std::vector<std::string> FileNames() const;  // sorted
  std::string DriveAFile(std::string_view name) const;
  std::vector<std::string> DriveAFileNames() const;  // sorted
  void SetDriveAReady(bool ready);                   // creates or removes the drive-A folder
  // What went to the printer.
  std::string PrinterOutput() const;

 private:
  void MakeProgram();

  ScenarioOptions options_;
  std::filesystem::path root_, dir_, drive_a_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<ScenarioConsole> console_;
  std::unique_ptr<Files> files_;
  std::unique_ptr<Devices> devices_;
  std::unique_ptr<Program> program_;
  int exit_status_ = -1;
};

}  // namespace pk::test
