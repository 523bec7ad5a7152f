// The program fixture as the unit tests of the files and the small screen pieces use it, and
// the CR LF text helpers.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "budget/ui/program.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/scripted_console.h"
#include "support/harness.h"

namespace pk {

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

// The unit tests' view of the one program fixture, test::ScenarioProgram: its pieces as
// members, no drive A:, and a date of 2024 unless told otherwise.
struct TestProgram {
  explicit TestProgram(TestProgramOptions options = {})
      : scenario({.date = options.date, .colour = options.colour, .drive_a_ready = false}),
        dir(scenario.dir()),
        screen(scenario.screen()),
        console(scenario.console()),
        files(scenario.files()),
        devices(scenario.devices()),
        program(scenario.program()) {}
  TestProgram(const TestProgram&) = delete;
  TestProgram& operator=(const TestProgram&) = delete;

  State& state() { return program.state; }
  std::filesystem::path Path(std::string_view name) const { return dir / std::string(name); }
  bool Has(std::string_view name) const { return scenario.HasFile(name); }

  // Raw bytes of a file in the folder ("" when missing).
  std::string Read(std::string_view name) const { return scenario.ReadFile(name); }
  void Write(std::string_view name, std::string_view bytes) { scenario.WriteFile(name, bytes); }
  // Every file of the folder with its bytes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files_now;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.is_regular_file())
        files_now[entry.path().filename().string()] = Read(entry.path().filename().string());
    return files_now;
  }

  test::ScenarioProgram scenario;
  const std::filesystem::path& dir;
  Screen& screen;
  test::ScenarioConsole& console;
  Files& files;
  Devices& devices;
  Program& program;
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
