// A Program on the scripted console in a fresh temporary folder with a fixed date, for the
// unit tests of the files and the small screen pieces. The folder is removed at the end.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "budget/shell/program.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/scripted_console.h"

namespace pk {

// The scripted console that also keeps what the screen showed each time the program waited
// for a key or paused, so a test can look at a notice or a question after the fact.
class WatchingConsole : public ScriptedConsole {
 public:
  explicit WatchingConsole(const Screen& screen) : screen_(screen) {}
  Key GetKey() override {
    at_key.push_back(screen_);
    return ScriptedConsole::GetKey();
  }
  void Pause(int ms) override {
    at_pause.push_back(screen_);
    ScriptedConsole::Pause(ms);
  }
  std::vector<Screen> at_key;
  std::vector<Screen> at_pause;

 private:
  const Screen& screen_;
};

inline bool SameCells(const Screen& a, const Screen& b) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      if (!(a.At(r, c) == b.At(r, c))) return false;
  return true;
}

struct TestProgramOptions {
  bool colour = true;
  std::string date = "06-15-2024";
};

struct TestProgram {
  explicit TestProgram(TestProgramOptions options = {})
      : dir(MakeFolder()),
        files(dir),
        devices(Settings(dir, options)),
        program(screen, console, files, devices) {}
  ~TestProgram() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  TestProgram(const TestProgram&) = delete;
  TestProgram& operator=(const TestProgram&) = delete;

  State& state() { return program.state; }
  std::filesystem::path Path(std::string_view name) const { return dir / std::string(name); }
  bool Has(std::string_view name) const { return std::filesystem::exists(Path(name)); }

  // Raw bytes of a file in the folder ("" when missing).
  std::string Read(std::string_view name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Every file of the folder with its bytes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files_now;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.is_regular_file())
        files_now[entry.path().filename().string()] = Read(entry.path().filename().string());
    return files_now;
  }

  std::filesystem::path dir;
  Screen screen;
  WatchingConsole console{screen};
  Files files;
  Devices devices;
  Program program;

 private:
  static std::filesystem::path MakeFolder() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
      std::ostringstream name;
      name << "pk-unit-" << std::hex << random() << random();
      const auto dir = base / name.str();
      if (std::filesystem::create_directory(dir)) return dir;
    }
  }
  static DeviceSettings Settings(const std::filesystem::path& dir,
                                 const TestProgramOptions& options) {
    DeviceSettings settings;
    settings.drive_a = dir / "drive-a";
    settings.printer = (dir / "pursekep.prn").string();
    settings.working_dir = dir;
    settings.colour = options.colour;
    settings.fixed_date = options.date;
    return settings;
  }
};

// The lines of a CR LF text file, without their line ends.
inline std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Joins items into a CR LF text file.
inline std::string CrLfFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace pk
