#include "platform/terminal_signals.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace pk {

namespace {

// Every signal from outside whose default would end the program with the terminal left raw:
// each one ends it the orderly way instead. SIGPIPE is ignored (a printer command that has
// gone away is a printer error, seen where the program writes to it).
constexpr std::array kEndSignals = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};
constexpr std::array kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
constexpr size_t kSignalCount = kEndSignals.size() + kCrashSignals.size();

// What the handlers need. Signal handlers can reach nothing but statics, so this is the one
// piece of program-wide state; it is filled before the handlers are installed and only the
// flag changes afterwards.
struct SignalState {
  volatile sig_atomic_t pending = 0;
  int in_fd = 0, out_fd = 1;
  bool have_mode = false;
  termios mode{};
  std::array<char, 512> reset{};
  size_t reset_length = 0;
  std::array<struct sigaction, kSignalCount> previous{};
  struct sigaction previous_pipe {};
};
SignalState state;

size_t IndexOf(int signo) {
  for (size_t i = 0; i < kEndSignals.size(); ++i)
    if (kEndSignals[i] == signo) return i;
  for (size_t i = 0; i < kCrashSignals.size(); ++i)
    if (kCrashSignals[i] == signo) return kEndSignals.size() + i;
  return kSignalCount;
}

extern "C" void OnEndSignal(int signo) {
  state.pending = signo;
}

extern "C" void OnCrashSignal(int signo) {
  const int saved_errno = errno;
  if (state.reset_length > 0 && write(state.out_fd, state.reset.data(), state.reset_length) < 0) {
  }
  if (state.have_mode) tcsetattr(state.in_fd, TCSANOW, &state.mode);
  // The earlier handler (the default one unless a tool such as a sanitizer installed its own)
  // takes over; the signal is raised again and arrives when this handler returns.
  const size_t i = IndexOf(signo);
  if (i < kSignalCount) sigaction(signo, &state.previous[i], nullptr);
  errno = saved_errno;
  raise(signo);
}

template <size_t N>
void Install(const std::array<int, N>& signals, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a key wait is cut short and looks at the flag
  for (int signo : signals) {
    // A signal ignored from the start (nohup) stays ignored.
    if (state.previous[IndexOf(signo)].sa_handler == SIG_IGN) continue;
    sigaction(signo, &action, nullptr);
  }
}

}  // namespace

TerminalSignals::TerminalSignals(int in_fd, int out_fd) {
  state.pending = 0;
  state.in_fd = in_fd;
  state.out_fd = out_fd;
  state.have_mode = tcgetattr(in_fd, &state.mode) == 0;
  state.reset_length = 0;
  for (int signo : kEndSignals) sigaction(signo, nullptr, &state.previous[IndexOf(signo)]);
  for (int signo : kCrashSignals) sigaction(signo, nullptr, &state.previous[IndexOf(signo)]);
  sigaction(SIGPIPE, nullptr, &state.previous_pipe);
}

TerminalSignals::~TerminalSignals() {
  if (!armed_) return;
  for (int signo : kEndSignals) sigaction(signo, &state.previous[IndexOf(signo)], nullptr);
  for (int signo : kCrashSignals) sigaction(signo, &state.previous[IndexOf(signo)], nullptr);
  sigaction(SIGPIPE, &state.previous_pipe, nullptr);
  state.reset_length = 0;
}

void TerminalSignals::Arm(const std::string& reset_sequence) {
  state.reset_length = std::min(reset_sequence.size(), state.reset.size());
  std::memcpy(state.reset.data(), reset_sequence.data(), state.reset_length);
  Install(kEndSignals, OnEndSignal);
  Install(kCrashSignals, OnCrashSignal);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  armed_ = true;
}

int TerminalSignals::Pending() const {
  return state.pending;
}

}  // namespace pk
