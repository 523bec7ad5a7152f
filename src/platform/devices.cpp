#include "platform/devices.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <system_error>

#include "basic/error.h"

namespace pk {

namespace fs = std::filesystem;

namespace {

// Holds SIGPIPE back while it lives, so that writing to a command that has ended fails with
// EPIPE instead of ending the program; a SIGPIPE raised meanwhile is discarded.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_signal_);
    sigaddset(&pipe_signal_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal_, &old_mask_);
  }
  ~SigpipeHeld() {
    const timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_signal_, nullptr, &no_wait) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_signal_, old_mask_;
};

// The command of a "|command" destination can be started: its first word names an executable
// file, as a path or found on PATH. (The shell that popen starts always starts, so this is
// the way to tell a missing command from a printer that is ready.)
bool CommandFound(const std::string& command) {
  std::istringstream words(command);
  std::string name;
  words >> name;
  if (name.empty()) return false;
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate)) return true;
  }
  return false;
}

}  // namespace

// The printer: lines appended to a file, or piped to a command ("|lp").
class Printer {
 public:
  explicit Printer(const std::string& destination) {
    if (!destination.empty() && destination[0] == '|') {
      // What the command says (lp's "request id is ...") would land on the program's screen.
      const std::string command = "exec >/dev/null 2>&1; " + destination.substr(1);
      if (CommandFound(destination.substr(1))) pipe_ = popen(command.c_str(), "w");
    } else {
      fd_ = open(destination.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
      if (fd_ >= 0 && fd_ <= 2) {
        const int moved = fcntl(fd_, F_DUPFD_CLOEXEC, 3);
        close(fd_);
        fd_ = moved;
      }
    }
  }
  ~Printer() {
    if (pipe_) {
      const SigpipeHeld held;  // pclose flushes what is left
      pclose(pipe_);
    }
    if (fd_ >= 0) close(fd_);
  }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  bool ready() const { return pipe_ != nullptr || fd_ >= 0; }

  bool Write(std::string_view line) {
    std::string bytes(line);
    bytes.push_back('\n');
    if (pipe_) {
      const SigpipeHeld held;
      return fwrite(bytes.data(), 1, bytes.size(), pipe_) == bytes.size() && fflush(pipe_) == 0;
    }
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  FILE* pipe_ = nullptr;
  int fd_ = -1;
};

DeviceSettings DeviceSettings::FromEnvironment() {
  DeviceSettings settings;
  std::error_code ec;
  settings.working_dir = fs::current_path(ec);
  if (const char* a = std::getenv("PURSEKEEP_DRIVE_A"); a && *a) {
    settings.drive_a = a;
  } else {
    const char* home = std::getenv("HOME");
    settings.drive_a = fs::path(home && *home ? home : ".") / ".local/share/pursekeep/drive-a";
  }
  if (const char* p = std::getenv("PURSEKEEP_PRINTER"); p && *p) {
    settings.printer = p;
  } else {
    settings.printer = (settings.working_dir / "pursekep.prn").string();
  }
  const char* no_colour = std::getenv("NO_COLOR");
  settings.colour = !(no_colour && *no_colour);
  return settings;
}

Devices::Devices(DeviceSettings settings) : settings_(std::move(settings)) {}

Devices::~Devices() = default;

int Devices::DriveReady() const {
  std::error_code ec;
  if (!fs::is_directory(settings_.drive_a, ec)) return 1;
  return access(settings_.drive_a.c_str(), R_OK | W_OK | X_OK) == 0 ? 0 : 1;
}

int Devices::PrinterStatus() {
  if (!printer_) printer_ = std::make_unique<Printer>(settings_.printer);
  if (!printer_->ready()) {
    printer_.reset();
    return -1;
  }
  return 0;
}

void Devices::PrintLine(std::string_view line) {
  if (PrinterStatus() != 0) throw BasicError(err::kDeviceIo, "printer not ready");
  if (!printer_->Write(line)) {
    printer_.reset();
    throw BasicError(err::kDeviceIo, "printer write failed");
  }
}

void Devices::EndPrintJob() {
  printer_.reset();
}

int Devices::CurrentDrive() const {
  std::error_code ec;
  const fs::path here = fs::weakly_canonical(settings_.working_dir, ec);
  const fs::path a = fs::weakly_canonical(settings_.drive_a, ec);
  if (a.empty()) return 67;
  auto h = here.begin();
  for (auto part = a.begin(); part != a.end(); ++part, ++h) {
    if (part->empty()) continue;
    if (h == here.end() || *h != *part) return 67;
  }
  return 65;
}

std::string Devices::SystemDate() const {
  if (settings_.fixed_date) return *settings_.fixed_date;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

}  // namespace pk
