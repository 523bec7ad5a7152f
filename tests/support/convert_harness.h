// A small fixture for converter scenarios: the converter on the scripted console in a fresh
// temporary folder filled from a fixture set, with every screen it waited on kept for checks.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "basic/error.h"
#include "convert/converter.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/scripted_console.h"

namespace pk::convert::test {

namespace fs = std::filesystem;

// Keeps a copy of the screen each time the program waits for a key.
class RecordingConsole : public ScriptedConsole {
 public:
  explicit RecordingConsole(const Screen& screen) : screen_(screen) {}
  Key GetKey() override {
    screens_.push_back(screen_);
    return ScriptedConsole::GetKey();
  }
  const std::vector<Screen>& screens() const { return screens_; }

 private:
  const Screen& screen_;
  std::vector<Screen> screens_;
};

inline std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream data;
  data << in.rdbuf();
  return data.str();
}

// Every file of a folder, by name, with its bytes.
inline std::map<std::string, std::string> FilesIn(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = Slurp(entry.path());
  }
  return files;
}

inline fs::path FixtureSet(const std::string& name) {
  return fs::path(PK_FIXTURES) / "convert" / name;
}

class ConvertScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pk-convert-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void UseFixture(const std::string& name) {
    for (const auto& entry : fs::directory_iterator(FixtureSet(name))) {
      fs::copy_file(entry.path(), dir_ / entry.path().filename());
    }
  }
  void Remove(const std::string& name) { fs::remove(dir_ / name); }
  void Write(const std::string& name, const std::string& data) {
    std::ofstream(dir_ / name, std::ios::binary) << data;
  }
  std::string Read(const std::string& name) const { return Slurp(dir_ / name); }
  bool Has(const std::string& name) const { return fs::exists(dir_ / name); }
  std::map<std::string, std::string> Folder() const { return FilesIn(dir_); }

  // Keys.
  void Type(std::string_view text) { console_.Type(text); }
  void Enter() { console_.Press(Plain(13)); }
  void Esc() { console_.Press(Plain(27)); }
  void Down(int times = 1) {
    for (int i = 0; i < times; ++i) console_.Press(Extended(80));
  }
  void Up(int times = 1) {
    for (int i = 0; i < times; ++i) console_.Press(Extended(72));
  }
  void F10() { console_.Press(Extended(68)); }
  // Moves the menu highlight from item `from` to item `to` and chooses it.
  void Choose(int from, int to) {
    Down((to - from + 5) % 5);
    Enter();
  }

  struct Outcome {
    bool ended = false;  // ended through ProgramEnd (else the keys ran out)
    int status = 0;
  };
  Outcome Run() {
    Files files = file_system_ ? Files(*file_system_, dir_) : Files(dir_);
    files.SetOwnFiles(JournaledFiles());
    try {
      RunConverter(screen_, console_, files, farewell_);
    } catch (const ProgramEnd& end) {
      return {true, end.status()};
    } catch (const ScriptEnd&) {
      return {false, 0};
    }
  }

  std::string Row(int row, int from = 1, int to = Screen::kCols) const {
    return screen_.Text(row, from, to);
  }
  // True when some screen the program waited on showed the text at row, col.
  bool Showed(int row, int col, std::string_view text) const {
    const auto& screens = console_.screens();
    return std::any_of(screens.begin(), screens.end(), [&](const Screen& s) {
      return s.Text(row, col, col + static_cast<int>(text.size()) - 1) == text;
    });
  }
  // The screen of the n-th key wait (from 0).
  const Screen& AtKey(size_t n) const { return console_.screens().at(n); }
  size_t KeyWaits() const { return console_.screens().size(); }

  // The message box text as it stands at row 10, column 24, padded to at least 32.
  static std::string Message(std::string text) {
    while (text.size() < 32) text = " " + text + " ";
    return text;
  }

  fs::path dir_;
  FileSystem* file_system_ = nullptr;  // the machine's own when none is given
  Screen screen_;
  RecordingConsole console_{screen_};
  std::string farewell_;
};

}  // namespace pk::convert::test
