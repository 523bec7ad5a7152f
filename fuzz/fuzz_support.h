// What the fuzz targets share: a fresh folder for each input, a budget program on it with a
// scripted console, and the check that ends the run when a property does not hold.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "basic/error.h"
#include "budget/ui/program.h"
#include "platform/devices.h"
#include "platform/file_system.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/scripted_console.h"

namespace pk::fuzz {

// A property that must hold; a failure is a finding.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s\n", what);
  abort();
}

inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Splits an input into parts at each "\n@@\n", for targets that need several files.
inline std::vector<std::string> Parts(std::string_view input, size_t wanted) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (parts.size() + 1 < wanted) {
    const size_t mark = input.find("\n@@\n", at);
    if (mark == std::string_view::npos) break;
    parts.emplace_back(input.substr(at, mark - at));
    at = mark + 4;
  }
  parts.emplace_back(input.substr(at));
  parts.resize(wanted);
  return parts;
}

class Folder {
 public:
  Folder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/pk-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) abort();
    dir_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path dir_;
};

// The machine's file system without the flushes to the disk, which would only slow the runs
// down: what a loader does with a file does not depend on them.
class UnflushedFileSystem : public PosixFileSystem {
 public:
  int Fsync(int) override { return 0; }
};

// A budget program on a folder, with a fixed date and no keys unless some are pressed.
struct BudgetOn {
  explicit BudgetOn(const Folder& folder)
      : files(file_system, folder.dir()),
        devices(Settings(folder)),
        program(screen, console, files, devices) {}

  static DeviceSettings Settings(const Folder& folder) {
    DeviceSettings settings;
    settings.drive_a = folder.dir() / "drive-a";
    settings.printer = (folder.dir() / "pursekep.prn").string();
    settings.working_dir = folder.dir();
    settings.fixed_date = "06-15-2024";
    return settings;
  }

  UnflushedFileSystem file_system;
  Screen screen;
  ScriptedConsole console;
  Files files;
  Devices devices;
  Program program;
};

// Runs a loader: true when it accepted the input, false when it refused it with one of the
// program's own errors. Anything else escapes and is a finding.
template <typename Load>
bool Accepted(Load&& load) {
  try {
    load();
    return true;
  } catch (const BasicError&) {
  } catch (const ProgramEnd&) {
  } catch (const ScriptEnd&) {
  }
  return false;
}

}  // namespace pk::fuzz
