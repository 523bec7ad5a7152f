#include "platform/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "basic/error.h"
#include "platform/cp437.h"
#include "platform/curses_keys.h"
#include "platform/terminal_signals.h"

namespace pk {

namespace {

constexpr int kPollMs = 100;        // how often a key wait looks at the signal flag
constexpr int kEscapeDelayMs = 25;  // a lone Esc arrives this much later than the key
constexpr int kSequenceGapMs = 25;  // the most the rest of an escape sequence may lag behind
constexpr int kQuickFailureLimit = 10;
constexpr int kWriteTries = 4;     // a terminal write that fails is tried this often in all
constexpr int kWriteRetryMs = 10;  // with this long a wait between two tries
constexpr int kMostKeysFlushed = 256;

using Clock = std::chrono::steady_clock;

int MillisecondsSince(Clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// ncurses needs the character set of the locale to be UTF-8, or every cell outside ASCII shows
// blank. Only the character type is taken from the environment: number formatting stays "C".
void UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C.utf8");
}

bool NoColorRequested() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

// A terminfo string without its padding ($<5> and the like).
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// What puts the terminal back after a crash: normal attributes, a visible cursor, the cursor
// keys in normal mode, and the main screen again.
std::string CrashResetSequence() {
  std::string reset = Capability("sgr0") + Capability("cnorm") + Capability("rmkx");
  const std::string leave_alternate_screen = Capability("rmcup");
  return reset + (leave_alternate_screen.empty() ? "\r\n" : leave_alternate_screen);
}

bool TerminalGone(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Colours by setaf/setab (ANSI numbers), or by the older setf/setb (CGA numbers).
std::function<std::string(int)> ColourSequence(const char* ansi, const char* cga) {
  std::string ansi_template = Capability(ansi);
  const bool by_cga = ansi_template.empty();
  std::string cap = by_cga ? Capability(cga) : std::move(ansi_template);
  return [cap, by_cga](int colour) -> std::string {
    if (cap.empty()) return {};
    const char* text = tiparm(cap.c_str(), by_cga ? CgaToAnsi(colour) : colour);
    return text != nullptr ? text : "";
  };
}

// A terminfo string with its numbers filled in; nothing where the terminal has no such string.
template <typename... Numbers>
std::function<std::string(Numbers...)> Filled(const char* name) {
  const std::string cap = Capability(name);
  if (cap.empty()) return {};
  return [cap](Numbers... numbers) -> std::string {
    const char* text = tiparm(cap.c_str(), numbers...);
    return text != nullptr ? text : "";
  };
}

TerminalSequences TerminfoSequences() {
  TerminalSequences seq;
  seq.move = Filled<int, int>("cup");
  if (!seq.move) seq.move = [](int, int) { return std::string(); };
  seq.column = Filled<int>("hpa");
  seq.row = Filled<int>("vpa");
  seq.right = Filled<int>("cuf");
  seq.left = Filled<int>("cub");
  seq.down = Filled<int>("cud");
  seq.up = Filled<int>("cuu");
  seq.carriage_return = Capability("cr");
  seq.home = Capability("home");
  seq.foreground = ColourSequence("setaf", "setf");
  seq.background = ColourSequence("setab", "setb");
  seq.reset = Capability("sgr0") + Capability("op");
  seq.bold = Capability("bold");
  seq.blink = Capability("blink");
  seq.reverse = Capability("rev");
  seq.erase_chars = Filled<int>("ech");
  seq.erase_line = Capability("el");
  seq.repeat = Filled<char, int>("rep");
  seq.erase_in_colour = tigetflag("bce") > 0;
  return seq;
}

}  // namespace

struct TerminalConsole::Curses {
  FILE* in = nullptr;
  FILE* out = nullptr;
  SCREEN* screen = nullptr;
  std::string farewell;  // written once curses has given the terminal back

  ~Curses() {
    if (screen != nullptr) {
      curs_set(1);
      endwin();
      if (!farewell.empty() && out != nullptr) {
        std::fflush(out);
        if (write(fileno(out), farewell.data(), farewell.size()) < 0) {
        }
      }
      delscreen(screen);
    }
    if (in != nullptr) std::fclose(in);
    if (out != nullptr) std::fclose(out);
  }
};

TerminalConsole::TerminalConsole(Screen& screen) : TerminalConsole(screen, TerminalDevice{}) {}

TerminalConsole::TerminalConsole(Screen& screen, const TerminalDevice& device)
    : screen_(screen), device_(device) {
  // The handlers in force now are the ones to give back, not those ncurses puts in.
  signals_ = std::make_unique<TerminalSignals>(device.in_fd, device.out_fd);
  UseUtf8Locale();

  curses_ = std::make_unique<Curses>();
  const int in_fd = dup(device.in_fd);
  const int out_fd = dup(device.out_fd);
  curses_->in = in_fd >= 0 ? fdopen(in_fd, "r") : nullptr;
  curses_->out = out_fd >= 0 ? fdopen(out_fd, "w") : nullptr;
  if (curses_->in == nullptr || curses_->out == nullptr) {
    if (curses_->in == nullptr && in_fd >= 0) close(in_fd);
    if (curses_->out == nullptr && out_fd >= 0) close(out_fd);
    throw std::runtime_error("cannot open the terminal");
  }
  curses_->screen =
      newterm(device.term.empty() ? nullptr : device.term.c_str(), curses_->out, curses_->in);
  if (curses_->screen == nullptr)
    throw std::runtime_error("the terminal type is unknown: set TERM to the terminal in use");
  set_term(curses_->screen);

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  SetUpColours();
  last_cell_scrolls_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  has_alternate_screen_ = !Capability("smcup").empty() && !Capability("rmcup").empty();
  // A terminal that cannot clear has its lines pushed up and out of sight instead.
  clear_sequence_ = Capability("clear");
  const bool clear_homes_cursor = !clear_sequence_.empty();
  if (!clear_homes_cursor) {
    clear_sequence_ = '\r';
    clear_sequence_.append(static_cast<size_t>(std::max(LINES, 1)), '\n');
  }
  TerminalSequences sequences = TerminfoSequences();
  sequences.clear = clear_sequence_;
  sequences.clear_homes_cursor = clear_homes_cursor;
  painter_ = std::make_unique<TerminalPainter>(std::move(sequences), depth_,
                                               std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0);
  keys_ = std::make_unique<CursesKeyMap>();
  decoder_ = KeyDecoder(std::string_view(termname()).starts_with("linux"));
  signals_->Arm(CrashResetSequence());
  // curses holds back part of what its set-up sends (meta mode, the colours put back) until
  // it next flushes its output; an update with nothing to draw sends it now, ahead of the
  // painter's bytes, which go to the terminal directly. The painter clears the terminal itself.
  clearok(curscr, FALSE);
  clearok(newscr, FALSE);
  doupdate();
  Layout();
}

// curses gives the terminal back from what it believes the terminal to be. Where nothing
// hides the program's screen afterwards (a terminal without an alternate screen) the terminal
// is cleared, so the shell prompt comes back on a clean screen; so it is after a start in a
// small window, after which some terminals (tmux among them) show part of the program's
// screen on the main one.
TerminalConsole::~TerminalConsole() {
  if (!curses_ || curses_->screen == nullptr || !painter_) return;
  GiveToCurses();
  if (!has_alternate_screen_ || was_too_small_) curses_->farewell = clear_sequence_;
}

bool TerminalConsole::IsTerminal() {
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

void TerminalConsole::SetUpColours() {
  const bool no_color = NoColorRequested();
  int colours = 0, pairs = 0;
  if (!no_color && has_colors() && start_color() == OK) {
    colours = COLORS;
    pairs = COLOR_PAIRS;
  }
  depth_ = ChooseColourDepth(colours, pairs, no_color);
  if (depth_ == ColourDepth::kNone) return;
  for (int attr = 0; attr < 128; ++attr) {
    const TerminalStyle style = StyleOf(static_cast<uint8_t>(attr), depth_);
    if (style.pair > 0)
      init_pair(static_cast<short>(style.pair), static_cast<short>(style.foreground),
                static_cast<short>(style.background));
  }
}

void TerminalConsole::Layout() {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  too_small_ = rows < Screen::kRows || cols < Screen::kCols;
  was_too_small_ = was_too_small_ || too_small_;
  top_ = std::max(0, (rows - Screen::kRows) / 2);
  left_ = std::max(0, (cols - Screen::kCols) / 2);
}

void TerminalConsole::HandleResize() {
  Layout();
  sent_valid_ = false;  // what the terminal shows after a resize is unknown: paint it all again
  notice_shown_ = false;
  cursor_state_ = -1;
  Send();
}

void TerminalConsole::FollowTerminalSize() {
  // The resize signal can come between two reads, before curses has looked at it; asking the
  // terminal its size before each send keeps the layout right whatever the timing.
  struct winsize size {};
  if (ioctl(device_.out_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row == LINES && size.ws_col == COLS) return;
  resize_term(size.ws_row, size.ws_col);
  HandleResize();
}

void TerminalConsole::Send() {
  FollowTerminalSize();
  if (too_small_) {
    if (!notice_shown_) DrawNotice();
    return;
  }
  const TerminalPlace place{top_, left_, LINES, COLS, last_cell_scrolls_};
  if (!sent_valid_) {
    // The painter clears the terminal itself. curses' own copy of the screen is left blank and
    // untouched, so that no key wait makes it draw over the painter's cells.
    frame_lost_ = false;
    erase();
    wnoutrefresh(stdscr);
    Write(painter_->Clear(screen_, place));
    if (frame_lost_) painter_->Invalidate();  // the clear may not have come before it
  }
  const int cursor = screen_.cursor_visible() ? 1 : 0;
  if (cursor != cursor_state_) {
    curs_set(cursor);
    cursor_state_ = cursor;
  }
  if (!sent_valid_ || frame_lost_ || screen_.generation() != sent_generation_) {
    frame_lost_ = false;
    Write(painter_->Update(screen_, place));
    sent_valid_ = true;
    sent_generation_ = screen_.generation();
  } else {
    Write(painter_->PlaceCursor(screen_, place));
  }
}

// Before curses draws: the attributes and the cursor where it believes them to be, and a whole
// repaint, for it does not know what the painter has sent.
void TerminalConsole::GiveToCurses() {
  int row = 0, col = 0;
  getyx(curscr, row, col);
  Write(painter_->Normal() + painter_->Park(row, col));
  clearok(stdscr, TRUE);
}

// A write that fails or stops short is tried again; when the terminal still does not take it,
// what it shows is unknown, and the painter sends every cell next time (the key wait does so
// within a poll) rather than believe the lost bytes arrived. A terminal that has gone away is
// noticed by the key wait.
void TerminalConsole::Write(const std::string& bytes) {
  const int fd = fileno(curses_->out);
  size_t done = 0;
  int failures = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      failures = 0;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (++failures >= kWriteTries) break;
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, kWriteRetryMs) > 0 && (p.revents & POLLOUT) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(kWriteRetryMs));
  }
  if (done == bytes.size()) return;
  painter_->Invalidate();
  frame_lost_ = true;
}

void TerminalConsole::DrawNotice() {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  GiveToCurses();
  erase();
  const std::string lines[] = {
      "PURSEKEEP needs 80x25",
      "This window is " + std::to_string(cols) + "x" + std::to_string(rows) + ".",
      "Please make it larger,",
      "or press Esc to leave.",
  };
  const int count = static_cast<int>(std::size(lines));
  const int first = std::max(0, (rows - count) / 2);
  for (int i = 0; i < count && first + i < rows; ++i) {
    const std::string text = lines[i].substr(0, static_cast<size_t>(std::max(0, cols)));
    mvaddstr(first + i, std::max(0, (cols - static_cast<int>(text.size())) / 2), text.c_str());
  }
  curs_set(0);
  cursor_state_ = 0;
  refresh();
  notice_shown_ = true;
}

void TerminalConsole::ThrowIfEnded() {
  if (const int signo = signals_->Pending(); signo != 0) throw ProgramEnd(128 + signo);
}

void TerminalConsole::EndOnCtrlC() {
  if (decoder_.HasKey() && decoder_.Next() == Plain(key::kCtrlC)) {
    decoder_.Take();
    throw ProgramEnd(128 + SIGINT);
  }
}

// Bytes, not characters: the console decodes UTF-8 itself, so that a byte that is not UTF-8
// costs only itself (curses' own decoding swallows what follows it for a while).
int TerminalConsole::ReadChar(int timeout_ms, int& ch) {
  ThrowIfEnded();
  wtimeout(stdscr, timeout_ms);
  const auto start = Clock::now();
  const int read = wgetch(stdscr);
  if (read == ERR) {
    ThrowIfEnded();
    // A read that fails at once, again and again, means end of file: nobody is there.
    const bool quick = timeout_ms > 0 && MillisecondsSince(start) < timeout_ms / 2;
    quick_failures_ = quick ? quick_failures_ + 1 : 0;
    if (TerminalGone(device_.in_fd) || quick_failures_ >= kQuickFailureLimit)
      throw ProgramEnd(128 + SIGHUP);
    return ERR;
  }
  quick_failures_ = 0;
  ch = read;
  return read >= KEY_MIN ? KEY_CODE_YES : OK;
}

void TerminalConsole::ReadInput(int timeout_ms) {
  int ch = 0;
  int result = ReadChar(timeout_ms, ch);
  for (;;) {
    if (result == ERR) {
      utf8_.Reset();
      decoder_.Idle();
      break;
    }
    if (result == KEY_CODE_YES) {
      utf8_.Reset();
      if (ch == KEY_RESIZE)
        HandleResize();
      else
        decoder_.FeedKey(keys_->Lookup(ch));
    } else if (const auto character = utf8_.Feed(static_cast<unsigned char>(ch))) {
      decoder_.Feed(*character);
    }
    if (!decoder_.Pending() && !utf8_.Pending()) break;
    // ncurses has already waited for more after a lone Esc; later parts of a sequence that it
    // did not know, and the later bytes of a character, come straight after.
    result = ReadChar(decoder_.AtEscape() ? 0 : kSequenceGapMs, ch);
  }
  // Keys typed while the screen cannot be shown are not passed on blind; Esc and Ctrl+C
  // leave the program from there, as its notice says.
  if (too_small_) {
    while (decoder_.HasKey()) {
      const Key k = decoder_.Take();
      if (k == Plain(key::kEsc) || k == Plain(key::kCtrlC)) throw ProgramEnd(128 + SIGINT);
    }
  }
}

Key TerminalConsole::GetKey() {
  ThrowIfEnded();
  Send();
  while (!decoder_.HasKey()) {
    ReadInput(kPollMs);
    if (frame_lost_) Send();
  }
  EndOnCtrlC();
  return decoder_.Take();
}

bool TerminalConsole::KeyWaiting() {
  ThrowIfEnded();
  Send();
  if (!decoder_.HasKey()) ReadInput(0);
  EndOnCtrlC();
  return decoder_.HasKey();
}

// What has arrived is read before it is thrown away, so that a Ctrl+C among it still ends the
// program.
void TerminalConsole::FlushKeys() {
  for (int i = 0; i < kMostKeysFlushed; ++i) {
    while (decoder_.HasKey()) {
      EndOnCtrlC();
      if (decoder_.HasKey()) decoder_.Take();
    }
    ReadInput(0);
    if (!decoder_.HasKey()) break;
  }
  decoder_.Reset();
  utf8_.Reset();
  flushinp();
}

void TerminalConsole::Pause(int ms) {
  ThrowIfEnded();
  Send();
  const auto start = Clock::now();
  while (!decoder_.HasKey()) {
    const int left = ms - MillisecondsSince(start);
    if (left <= 0) break;
    ReadInput(std::min(left, kPollMs));
    if (frame_lost_) Send();
  }
  EndOnCtrlC();
}

void TerminalConsole::Tone(int hz, int ticks) {
  if (hz > 0 && ticks > 0) beep();
}

}  // namespace pk
