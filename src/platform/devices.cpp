#include "platform/devices.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>

#include "platform/action_journal.h"
#include "platform/own_files.h"

extern char** environ;

namespace pk {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kWaitTick{20};  // how often a wait looks at its check
constexpr off_t kLogKept = 64 * 1024;  // a log grown beyond this starts again at the next job
constexpr std::chrono::milliseconds kGraceAfterTerm{200};  // a stopped command's time to go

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

// A descriptor above the standard three, so that it can never be taken for one of them.
int AboveStandard(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

// The files of the program in its folders, which no report may be added to: the budget
// program's own (from the settings), the journal, the printer log and the temporaries.
OwnFiles OwnFilesOf(const DeviceSettings& settings) {
  std::vector<std::string> names = settings.own_files;
  names.emplace_back(ActionJournal::kFileName);
  names.emplace_back(kPrinterLogName);
  return OwnFiles(names, {settings.working_dir, settings.drive_a});
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%m-%d-%Y %H:%M:%S", &local);
  return text;
}

}  // namespace

// One print job: lines appended to a file, or piped to a command ("|lp") that runs in a
// process group of its own, its output and error output going to the printer log. Nothing
// waits longer than the settings' time-out, and every wait runs the check, so that a signal
// still ends the program at once.
class Printer {
 public:
  Printer(const DeviceSettings& settings, const std::function<void()>& check)
      : timeout_(settings.printer_timeout), check_(check) {
    if (!settings.printer.empty() && settings.printer[0] == '|')
      StartCommand(settings, settings.printer.substr(1));
    else
      OpenFile(settings);
  }
  ~Printer() {
    if (fd_ >= 0) close(fd_);
    if (child_ > 0) Stop(std::chrono::milliseconds{0});
    if (log_fd_ >= 0) close(log_fd_);
  }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  bool opened() const { return fd_ >= 0; }
  bool failed() const { return failed_; }

  void Write(std::string_view line) {
    if (failed_ || fd_ < 0) {
      failed_ = true;
      return;
    }
    std::string bytes(line);
    bytes.push_back('\n');
    const SigpipeHeld held;
    size_t done = 0;
    auto deadline = Clock::now() + timeout_;
    while (done < bytes.size()) {
      const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
        deadline = Clock::now() + timeout_;
        continue;
      }
      if (n < 0 && errno == EINTR) {
        Check();
        continue;
      }
      if (n < 0 && errno == EAGAIN && Clock::now() < deadline) {
        pollfd p{fd_, POLLOUT, 0};
        poll(&p, 1, static_cast<int>(kWaitTick.count()));
        Check();
        continue;
      }
      Log(n < 0 && errno == EAGAIN
              ? "--- stopped: the destination took no line for " + Seconds() + "\n"
              : std::string("--- stopped: a line could not be sent (") +
                    std::strerror(n < 0 ? errno : EIO) + ")\n");
      failed_ = true;
      return;
    }
  }

  // True when the job went through whole: every line taken, the file closed, the command
  // ended with status 0 within the time-out.
  bool Finish() {
    bool ok = !failed_;
    if (fd_ >= 0) {
      ok = close(fd_) == 0 && ok;
      fd_ = -1;
    }
    if (child_ > 0) {
      const std::optional<int> status = WaitForCommand(Clock::now() + timeout_);
      if (!status) {
        Log("--- stopped: the command did not end within " + Seconds() + "\n");
        Stop(kGraceAfterTerm);
        ok = false;
      } else if (WIFEXITED(*status)) {
        Log("--- ended with status " + std::to_string(WEXITSTATUS(*status)) + "\n");
        ok = ok && WEXITSTATUS(*status) == 0;
      } else {
        Log("--- ended by signal " + std::to_string(WTERMSIG(*status)) + "\n");
        ok = false;
      }
    }
    return ok;
  }

 private:
  void Check() {
    if (check_) check_();
  }

  std::string Seconds() const {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(timeout_).count()) +
           " seconds";
  }

  void Log(const std::string& text) {
    if (log_fd_ >= 0 && write(log_fd_, text.data(), text.size()) < 0) {
    }
  }

  void OpenFile(const DeviceSettings& settings) {
    fs::path path = settings.printer;
    if (path.is_relative() && !settings.working_dir.empty()) path = settings.working_dir / path;
    const OwnFiles own = OwnFilesOf(settings);
    if (own.Named(path)) return;
    // Without O_NONBLOCK a FIFO that nobody reads would hold the program at the open; with
    // it, it fails at once (ENXIO) and is tried again until the time-out.
    const auto deadline = Clock::now() + timeout_;
    for (;;) {
      fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                 0666);
      if (fd_ >= 0 || errno != ENXIO || Clock::now() >= deadline) break;
      std::this_thread::sleep_for(kWaitTick);
      Check();
    }
    fd_ = AboveStandard(fd_);
    if (fd_ >= 0 && own.Opened(fd_)) {
      close(fd_);
      fd_ = -1;
    }
  }

  void OpenLog(const DeviceSettings& settings, const std::string& command) {
    const fs::path path = settings.working_dir / kPrinterLogName;
    log_fd_ = AboveStandard(open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600));
    if (log_fd_ < 0) return;
    struct stat st {};
    if (fstat(log_fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(log_fd_);
      log_fd_ = -1;
      return;
    }
    if (st.st_size > kLogKept && ftruncate(log_fd_, 0) != 0) {
    }
    Log("--- " + Now() + " |" + command + "\n");
  }

  void StartCommand(const DeviceSettings& settings, const std::string& command) {
    OpenLog(settings, command);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    const int output = log_fd_ >= 0 ? log_fd_ : open("/dev/null", O_WRONLY | O_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    if (output >= 0) {
      posix_spawn_file_actions_adddup2(&actions, output, 1);
      posix_spawn_file_actions_adddup2(&actions, output, 2);
    }
    // Its own process group, so that stopping it stops what it started; every signal as the
    // command expects it, none held back or ignored as the program has them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, &attributes,
                                    const_cast<char* const*>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (output >= 0 && output != log_fd_) close(output);
    close(ends[0]);
    if (spawned != 0) {
      close(ends[1]);
      Log(std::string("--- could not be started (") + std::strerror(spawned) + ")\n");
      return;
    }
    child_ = pid;
    fd_ = AboveStandard(ends[1]);
    if (fd_ >= 0) fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }

  // The command's wait status once it has ended, nothing at the deadline.
  std::optional<int> WaitForCommand(Clock::time_point deadline) {
    for (;;) {
      int status = 0;
      const pid_t done = waitpid(child_, &status, WNOHANG);
      if (done == child_ || (done < 0 && errno != EINTR)) {
        child_ = -1;
        return done < 0 ? std::optional<int>(W_EXITCODE(127, 0)) : status;
      }
      if (Clock::now() >= deadline) return std::nullopt;
      std::this_thread::sleep_for(kWaitTick);
      Check();
    }
  }

  // Stops the command and all it started: a terminate signal and a moment to go, then kill.
  void Stop(std::chrono::milliseconds grace) {
    const pid_t group = child_;
    if (child_ > 0 && grace.count() > 0) {
      kill(-group, SIGTERM);
      const auto deadline = Clock::now() + grace;
      while (Clock::now() < deadline && waitpid(child_, nullptr, WNOHANG) != child_)
        std::this_thread::sleep_for(kWaitTick);
    }
    kill(-group, SIGKILL);  // what is left of the group, the shell too if it is still there
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }

  std::chrono::milliseconds timeout_;
  const std::function<void()>& check_;
  int fd_ = -1;       // the file, or our end of the pipe to the command
  pid_t child_ = -1;  // the command's shell
  int log_fd_ = -1;
  bool failed_ = false;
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
    settings.drive_a_is_default = true;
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

DriveAState Devices::DriveA() {
  std::error_code ec;
  const fs::path& folder = settings_.drive_a;
  // The default folder is the program's own: like a diskette that is always in the drive, it
  // is there on first use. A folder the user named is theirs to make (or to mount).
  if (settings_.drive_a_is_default && !fs::exists(fs::symlink_status(folder, ec))) {
    fs::create_directories(folder, ec);
    if (!ec) fs::permissions(folder, fs::perms::owner_all, ec);
  }
  if (!fs::exists(folder, ec)) return DriveAState::kMissing;
  if (!fs::is_directory(folder, ec)) return DriveAState::kNotAFolder;
  return access(folder.c_str(), R_OK | W_OK | X_OK) == 0 ? DriveAState::kReady
                                                         : DriveAState::kNoAccess;
}

int Devices::DriveReady() {
  return DriveA() == DriveAState::kReady ? 0 : 1;
}

int Devices::PrinterStatus() {
  if (printer_ && printer_->failed()) return -1;
  if (!printer_) {
    auto printer = std::make_unique<Printer>(settings_, wait_check_);
    if (!printer->opened()) return -1;  // asked again, it tries again
    printer_ = std::move(printer);
  }
  return 0;
}

void Devices::PrintLine(std::string_view line) {
  if (PrinterStatus() != 0) {
    job_failed_ = true;
    return;
  }
  printer_->Write(line);
}

bool Devices::EndPrintJob() {
  bool ok = !job_failed_;
  job_failed_ = false;
  if (printer_) {
    // The printer goes, whatever ends the wait for it.
    const std::unique_ptr<Printer> printer = std::move(printer_);
    ok = printer->Finish() && ok;
  }
  return ok;
}

void Devices::AbandonPrintJob() {
  job_failed_ = false;
  printer_.reset();
}

std::optional<fs::path> Devices::PrinterFile() const {
  if (!settings_.printer.empty() && settings_.printer[0] == '|') return std::nullopt;
  fs::path path = settings_.printer;
  if (path.is_relative() && !settings_.working_dir.empty()) path = settings_.working_dir / path;
  return path;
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
