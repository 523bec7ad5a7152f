#include "support/harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "basic/dates.h"
#include "basic/error.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/file_names.h"
#include "budget/files/memos_file.h"
#include "budget/files/month_index.h"
#include "budget/files/protected_files.h"
#include "budget/shell/shell.h"
#include "budget/ui/color_scheme.h"
#include "budget/ui/start_up_files.h"
#include "platform/cp437.h"

namespace pk::test {

namespace fs = std::filesystem;

namespace {

fs::path MakeTempRoot() {
  std::string pattern = (fs::temp_directory_path() / "pk-scenario-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
  // and afterwards it is the path of the new folder.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Covers code points up to U+FFFF, three bytes at most. U+2502, for example, becomes E2 94 82: the
// top 4 bits, the middle 6 and the low 6.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::vector<std::string> NamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(dir, ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream data;
  // A file that cannot be opened inserts nothing, so a missing file and an empty one both give "".
  data << in.rdbuf();
  return data.str();
}

}  // namespace

Key ScenarioConsole::GetKey() {
  // Copied before anything can throw, so a wait that ends in an error or finds no keys left is
  // counted too.
  key_screens_.push_back(screen_);
  for (auto it = errors_.begin(); it != errors_.end(); ++it) {
    if (it->first != keys_read_) continue;
    const int number = it->second;
    // Erased so that it fires once. keys_read_ stays as it is, so no key is lost: with an error at
    // position 2, the third call throws and the fourth reads the third key.
    errors_.erase(it);
    throw BasicError(number);
  }
  const Key k = ScriptedConsole::GetKey();
  ++keys_read_;
  return k;
}

void ScenarioConsole::Pause(int ms) {
  pause_screens_.push_back(screen_);
  ScriptedConsole::Pause(ms);
}

ScenarioProgram::ScenarioProgram(ScenarioOptions options)
    : options_(std::move(options)),
      root_(MakeTempRoot()),
      drive_a_(options_.shared_drive_a.empty() ? root_ / "drive-a" : options_.shared_drive_a) {
  dir_ = options_.run_from_drive_a ? drive_a_ / "work" : root_ / "work";
  if (options_.drive_a_ready || options_.run_from_drive_a) fs::create_directories(drive_a_);
  fs::create_directories(dir_);
  MakeProgram();
}

void ScenarioProgram::MakeProgram() {
  program_.reset();
  DeviceSettings settings;
  settings.drive_a = drive_a_;
  settings.printer = options_.printer.empty() ? (dir_ / "pursekep.prn").string() : options_.printer;
  settings.drive_a_is_default = options_.drive_a_is_default;
  settings.working_dir = dir_;
  settings.colour = options_.colour;
  settings.fixed_date = options_.date;
  settings.own_files = ProtectedFileNames();
  settings.printer_timeout = std::chrono::milliseconds(500);
  settings.drive_a_wait = options_.drive_a_wait;
  screen_ = std::make_unique<Screen>();
  console_ = std::make_unique<ScenarioConsole>(*screen_);
  files_ = std::make_unique<Files>(dir_);
  files_->SetOwnFiles(JournaledFiles());  // as the start does, for pieces run without it
  devices_ = std::make_unique<Devices>(std::move(settings));
  program_ = std::make_unique<Program>(*screen_, *console_, *files_, *devices_);
}

// References taken earlier from screen(), console(), program() and the like are invalid after
// this, and key waits count from 1 again. The folders and the last exit status stay.
void ScenarioProgram::NewRun() {
  MakeProgram();
}

void ScenarioProgram::NewRun(std::string date) {
  options_.date = std::move(date);
  MakeProgram();
}

ScenarioProgram::~ScenarioProgram() {
  // Program and devices go before the folder, so neither outlives the files it works on. The error
  // code keeps a failed removal from throwing out of the destructor.
  program_.reset();
  devices_.reset();
  std::error_code ec;
  fs::remove_all(root_, ec);
}

// Exceptions other than the end of the script, such as a BasicError the program lets through,
// reach the test.
Outcome ScenarioProgram::Run() {
  try {
    exit_status_ = RunBudgetProgram(*program_);
    return Outcome::kProgramEnded;
  } catch (const ScriptEnd&) {
    return Outcome::kKeysRanOut;
  }
}

Outcome ScenarioProgram::Call(const std::function<void()>& body) {
  try {
    body();
    return Outcome::kReturned;
  } catch (const ScriptEnd&) {
    // A piece called directly has no RunBudgetProgram around it to return a status, so the status
    // is taken from the exception.
    return Outcome::kKeysRanOut;
  } catch (const ProgramEnd& end) {
    exit_status_ = end.status();
    return Outcome::kProgramEnded;
  }
}

void ScenarioProgram::Prepare() {
  Program& p = *program_;
  p.state.DisplayMode = 2;
  LoadConfig(p);
  LoadMemos(p);
  p.state.StartDrive = static_cast<int16_t>(p.devices.CurrentDrive());
  p.state.CpuClass = static_cast<int16_t>(p.devices.ProcessorClass());
  SetColorScheme(p);
  const std::string date = p.devices.SystemDate();
  p.state.WorkingDate = date.substr(0, 2) + "/" + date.substr(3, 2);
  p.state.StartDate = p.state.WorkingDate;
  LoadBalances(p);
  LoadDebitIndex(p.files, p.state);
  LoadCreditIndex(p.files, p.state);
  p.state.Account(40).name = "Expendable";
}

std::string RowText(const Screen& screen, int row) {
  std::string out;
  for (int col = 1; col <= Screen::kCols; ++col)
    AppendUtf8(out, Cp437ToUnicode(screen.At(row, col).ch));
  return out;
}

// Compares raw code page 437 bytes, one row at a time, so text that continues on the next row is
// not found.
bool ScreenShows(const Screen& screen, std::string_view text) {
  for (int row = 1; row <= Screen::kRows; ++row)
    if (screen.Text(row).find(text) != std::string::npos) return true;
  return false;
}

std::string ScreenText(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= Screen::kRows; ++row) out += RowText(screen, row) + "\n";
  return out;
}

std::string ScreenAttrs(const Screen& screen) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const int a = screen.At(row, col).attr;
      // The high four bits come first: attribute 0x1F is written as "1f". Values have to lie
      // within 0 to 255 to stay inside the digit table.
      out.push_back(kHex[a >> 4]);
      out.push_back(kHex[a & 15]);
    }
    out.push_back('\n');
  }
  return out;
}

void ScenarioProgram::WriteFile(std::string_view name, std::string_view bytes) {
  std::ofstream out(dir_ / std::string(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScenarioProgram::ReadFile(std::string_view name) const {
  return Slurp(dir_ / std::string(name));
}

bool ScenarioProgram::HasFile(std::string_view name) const {
  return fs::exists(dir_ / std::string(name));
}

bool ScenarioProgram::RemoveFile(std::string_view name) {
  std::error_code ec;
  return fs::remove(dir_ / std::string(name), ec);
}

std::vector<std::string> ScenarioProgram::FileNames() const {
  return NamesIn(dir_);
}

std::string ScenarioProgram::DriveAFile(std::string_view name) const {
  return Slurp(drive_a_ / std::string(name));
}

std::vector<std::string> ScenarioProgram::DriveAFileNames() const {
  return NamesIn(drive_a_);
}

void ScenarioProgram::SetDriveAReady(bool ready) {
  std::error_code ec;
  if (ready)
    fs::create_directory(drive_a_, ec);
  else
    fs::remove_all(drive_a_, ec);
}

// Reads the default destination, so output sent to another printer path given in the options does
// not show up here.
std::string ScenarioProgram::PrinterOutput() const {
  return Slurp(dir_ / "pursekep.prn");
}

void ExpectGolden(const std::string& name, const std::string& text) {
  const fs::path path = fs::path(PK_FIXTURES) / name;
  if (const char* update = std::getenv("PK_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  // A failed ASSERT leaves only this function; the calling test carries on after it.
  ASSERT_TRUE(fs::exists(path)) << "missing golden file " << path
                                << " (write it with PK_UPDATE_GOLDEN=1)";
  EXPECT_EQ(Slurp(path), text) << "golden file " << path;
}

}  // namespace pk::test
