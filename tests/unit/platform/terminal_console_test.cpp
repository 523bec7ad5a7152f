// The terminal console on a pseudo-terminal: bytes typed at the far end, what ncurses makes of
// them, and what the console writes back.
#include "platform/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "basic/error.h"

namespace pk {
namespace {

using namespace key;

// A pseudo-terminal whose far end is the test: it types bytes and collects the output.
class Pty {
 public:
  // O_NOCTTY keeps the pair from becoming the controlling terminal of the test run. The size is
  // set before a console can ask for it, and the reader starts last, once the descriptor it polls
  // is open.
  Pty(int rows, int cols) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
      throw std::runtime_error("no pseudo-terminal");
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("no pseudo-terminal");
    Resize(rows, cols);
    reader_ = std::thread([this] { Collect(); });
  }
  // The reader has to be joined before the master is closed, because it polls that descriptor.
  // After HangUp the master is -1 and is not closed a second time.
  ~Pty() {
    StopReading();
    close(slave_);
    if (master_ >= 0) close(master_);
  }

  int fd() const { return slave_; }

  void Resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // The assertion also catches a short write. It returns from Type alone, so the calling test
  // still goes on.
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // What the console wrote since the last call, once it has been quiet for a moment.
  std::string Output() {
    // No real size equals this start value, so the loop needs two equal readings 30 ms apart
    // before it stops. With no output at all it reads 0 twice and ends after about 60 ms; output
    // that keeps growing is cut off after 100 rounds, about 3 seconds.
    size_t seen = static_cast<size_t>(-1);
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      // Released at the end of each round, so the reader can append during the sleep and the lock
      // taken after the loop does not deadlock.
      std::lock_guard lock(mutex_);
      if (output_.size() == seen) break;
      seen = output_.size();
    }
    std::lock_guard lock(mutex_);
    std::string out;
    out.swap(output_);
    return out;
  }

  // The far end goes away, as when a terminal window is closed.
  void HangUp() {
    // The slave stays open, so a console using fd() keeps a valid descriptor whose other end is
    // gone.
    StopReading();
    close(master_);
    master_ = -1;
  }

 private:
  void StopReading() {
    // After HangUp the thread is already joined, and the destructor's second call must not join it
    // again.
    if (!reader_.joinable()) return;
    stop_ = true;
    reader_.join();
  }

  void Collect() {
    char buffer[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      // The 20 ms limit lets the loop see stop_ soon even when the console writes nothing; without
      // it the join could wait forever.
      if (poll(&p, 1, 20) <= 0 || (p.revents & POLLIN) == 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      std::lock_guard lock(mutex_);
      output_.append(buffer, static_cast<size_t>(n));
    }
  }

  int master_ = -1, slave_ = -1;
  // Empty until the constructor body assigns it, by which time stop_, mutex_ and output_, declared
  // below, exist for the thread to use.
  std::thread reader_;
  // Set by the test's thread and read by the reader without the mutex, hence atomic. The mutex
  // guards only output_.
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::string output_;
};

// NO_COLOR in the environment of the test run must not change what these tests see.
class TerminalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, since the pointer from getenv may not outlive the unsetenv that
    // follows.
    if (const char* value = std::getenv("NO_COLOR")) saved_no_color_ = value;
    unsetenv("NO_COLOR");
  }
  void TearDown() override {
    if (saved_no_color_) setenv("NO_COLOR", saved_no_color_->c_str(), 1);
  }
  std::optional<std::string> saved_no_color_;
};

// One typed sequence and the key GetKey must make of it. In the common cases term is empty and not
// looked at, as they run for each terminal type.
struct TermCase {
  const char* term;
  std::string bytes;
  Key key;
};

// Sequences that the terminal's own entry lacks (defined by the console) and some it has.
const TermCase kTermCases[] = {
    {"xterm-256color", "\x1bOA", Extended(kUp)},
    {"xterm-256color", "\x1b[A", Extended(kUp)},
    {"xterm-256color", "\x1b[1~", Extended(kHome)},
    {"xterm-256color", "\x1b[4~", Extended(kEnd)},
    {"xterm-256color", "\x1b[1;5D", Extended(kCtrlLeft)},
    {"xterm-256color", "\x1b[1;5C", Extended(kCtrlRight)},
    {"xterm-256color", "\x1b[1;5F", Extended(kCtrlEnd)},
    {"xterm-256color", "\x1b[23;5~", Extended(kCtrlF11)},
    {"xterm-256color", "\x1bOM", Plain(kEnter)},
    {"tmux-256color", "\x1b[1~", Extended(kHome)},
    {"tmux-256color", "\x1b[4~", Extended(kEnd)},
    {"tmux-256color", "\x1b[5~", Extended(kPgUp)},
    {"tmux-256color", "\x1b[6~", Extended(kPgDn)},
    {"tmux-256color", "\x1b[2~", Extended(kIns)},
    {"tmux-256color", "\x1b[3~", Extended(kDel)},
    {"tmux-256color", "\x1b[1;5D", Extended(kCtrlLeft)},
    {"tmux-256color", "\x1b[23;5~", Extended(kCtrlF11)},
    {"tmux-256color", "\x1bOP", Extended(kF1)},
    {"tmux-256color", "\x1b[21~", Extended(kF10)},
    {"tmux-256color", "\x1b[24~", Extended(kF12)},
    {"screen-256color", "\x1b[1;5D", Extended(kCtrlLeft)},
    {"screen-256color", "\x1b[1;5C", Extended(kCtrlRight)},
    {"screen-256color", "\x1b[1;5F", Extended(kCtrlEnd)},
    {"screen-256color", "\x1b[23;5~", Extended(kCtrlF11)},
    {"screen-256color", "\x1b[H", Extended(kHome)},
    {"linux", "\x1b[[A", Extended(kF1)},
    {"linux", "\x1b[[E", Extended(kF5)},
    {"linux", "\x1b[23~", Extended(kCtrlF11)},
    {"linux", "\x1b[A", Extended(kUp)},
    {"linux", "\x1a", Plain(26)},  // the entry's suspend key
    {"rxvt-unicode", "\x1b[7~", Extended(kHome)},
    {"rxvt-unicode", "\x1b[8~", Extended(kEnd)},
    {"rxvt-unicode", "\x1bOd", Extended(kCtrlLeft)},
    {"rxvt-unicode", "\x1bOc", Extended(kCtrlRight)},
    {"rxvt-unicode", "\x1b[8^", Extended(kCtrlEnd)},
    {"rxvt-unicode", "\x1b[23^", Extended(kCtrlF11)},
    {"rxvt-unicode", "\x1b[11~", Extended(kF1)},
};

// Keys every terminal type must give the same way.
const TermCase kCommonCases[] = {
    {"", "\r", Plain(kEnter)},
    {"", "\x7f", Plain(kBackspace)},
    {"", "\t", Plain(kTab)},
    {"", "\xc3\xa9", Plain(0x82)},                // é
    {"", "\xe9x", Plain('x')},                    // a Latin-1 é costs itself only
    {"", "\xe2\x82\xac", Plain(kNotInCodePage)},  // €
    {"",
     "\x1b[1;2A"
     "a",
     Plain('a')},  // an unknown sequence is swallowed
    {"",
     "\x1b[200~"
     "b",
     Plain('b')},
    {"", "\x1b", Plain(kEsc)},  // a lone Esc, after the escape delay
};

// Each type gets a new pseudo-terminal and console, but its cases share them. A sequence that left
// bytes behind would therefore show up as a wrong key in the next case.
TEST_F(TerminalConsoleTest, KeysOfEachTerminalTypeThroughNcurses) {
  for (const char* term :
       {"xterm-256color", "tmux-256color", "screen-256color", "linux", "rxvt-unicode"}) {
    Pty pty(25, 80);
    Screen screen;
    std::optional<TerminalConsole> console;
    try {
      // Built inside the try so that a missing terminfo entry fails the test for this type and the
      // loop still goes on to the others.
      console.emplace(screen, TerminalDevice{pty.fd(), pty.fd(), term});
    } catch (const std::runtime_error&) {
      ADD_FAILURE() << "no terminfo entry for " << term;
      continue;
    }
    for (const TermCase& c : kTermCases) {
      if (std::string(c.term) != term) continue;
      pty.Type(c.bytes);
      EXPECT_EQ(console->GetKey(), c.key) << term << " " << c.bytes.substr(1);
    }
    for (const TermCase& c : kCommonCases) {
      pty.Type(c.bytes);
      EXPECT_EQ(console->GetKey(), c.key) << term << " " << c.bytes.substr(1);
    }
  }
}

TEST_F(TerminalConsoleTest, SendsOnlyTheCellsThatChanged) {
  Pty pty(25, 80);
  Screen screen;
  screen.Frame(1, 1, 25, 80, 0x1F);  // white on blue
  TerminalConsole console(screen, TerminalDevice{pty.fd(), pty.fd(), "xterm-256color"});
  EXPECT_TRUE(console.colour());
  // A key is typed first so that GetKey, called here to bring the terminal up to date, returns
  // instead of waiting.
  pty.Type("a");
  console.GetKey();
  const std::string first = pty.Output();
  EXPECT_NE(first.find("\xe2\x95\x94"), std::string::npos);  // ╔ of code page byte 0xC9
  EXPECT_NE(first.find("44m"), std::string::npos);           // CGA blue is ANSI 4

  screen.PrintAt(5, 3, "hello");
  screen.PrintAt(6, 3, "world");
  pty.Type("b");
  console.GetKey();
  const std::string second = pty.Output();
  EXPECT_NE(second.find("hello"), std::string::npos);
  EXPECT_NE(second.find("world"), std::string::npos);
  EXPECT_EQ(second.find("\x1b[2J"), std::string::npos);       // no clearing
  EXPECT_EQ(second.find("\xe2\x95\x94"), std::string::npos);  // the frame is not sent again
  // The whole screen is 2000 cells, so a limit of 100 bytes leaves room for the two words and
  // their cursor moves but not for a repaint.
  EXPECT_LT(second.size(), 100u);

  pty.Type("c");
  console.GetKey();
  EXPECT_EQ(pty.Output().find("hello"), std::string::npos);  // nothing changed, nothing sent
}

TEST_F(TerminalConsoleTest, ToneRingsTheBell) {
  Pty pty(25, 80);
  Screen screen;
  TerminalConsole console(screen, TerminalDevice{pty.fd(), pty.fd(), "xterm-256color"});
  // Takes away what the console wrote at its start, so a bell found below comes from Tone.
  pty.Output();
  console.Tone(800, 2);
  EXPECT_NE(pty.Output().find('\a'), std::string::npos);
}

TEST_F(TerminalConsoleTest, ASmallTerminalShowsANoticeAndTakesNoKeys) {
  Pty pty(20, 70);
  Screen screen;
  screen.PrintAt(3, 3, "budget");
  TerminalConsole console(screen, TerminalDevice{pty.fd(), pty.fd(), "xterm-256color"});
  // At 70 by 20 the terminal is too small, so this key must be dropped, not kept for when the
  // window grows.
  pty.Type("z");
  console.Pause(300);
  EXPECT_FALSE(console.KeyWaiting());
  const std::string notice = pty.Output();
  EXPECT_NE(notice.find("PURSEKEEP needs 80x25"), std::string::npos);
  EXPECT_EQ(notice.find("budget"), std::string::npos);

  pty.Resize(25, 80);
  // The pseudo-terminal is not this process's controlling terminal, so resizing it brings no
  // signal and the test raises it itself.
  raise(SIGWINCH);  // what the kernel sends the terminal's foreground processes
  // Gives the console time to take up the new size; a key typed while the notice still stood could
  // be thrown away like the first one.
  console.Pause(200);
  pty.Type("y");
  EXPECT_EQ(console.GetKey(), Plain('y'));
  EXPECT_NE(pty.Output().find("budget"), std::string::npos);
}

// The status a key wait ends the program with, or -1 when it returned a key.
int EndStatusOfNextKey(TerminalConsole& console) {
  try {
    // The key itself is dropped. Exceptions other than ProgramEnd pass through and fail the test.
    console.GetKey();
    return -1;
  } catch (const ProgramEnd& end) {
    return end.status();
  }
}

// Byte 3 ends the program as an interrupt would, with status 128 + 2 = 130, but only when its turn
// comes: the key typed before it is still delivered.
TEST_F(TerminalConsoleTest, CtrlCTypedDoesNothing) {
  Pty pty(25, 80);
  Screen screen;
  TerminalConsole console(screen, TerminalDevice{pty.fd(), pty.fd(), "xterm-256color"});
  // The literal is split because "\x03b" would be read as one hexadecimal escape.
  pty.Type(
      "a\x03"
      "b");
  EXPECT_EQ(console.GetKey(), Plain('a'));  // keys typed before it are taken first
  EXPECT_EQ(EndStatusOfNextKey(console), 128 + SIGINT);
  // Thrown away with the keys around it, it still ends the program.
  pty.Type("x\x03y");
  console.Pause(60000);
  EXPECT_THROW(console.FlushKeys(), ProgramEnd);
}

// Under the notice z has no effect, while Esc and Ctrl-C both end the program with status 130.
// Finding the notice in the output first makes sure the leaving key is typed while it is up; at
// full size Esc is an ordinary key.
TEST_F(TerminalConsoleTest, SmallWindowNoticeThrowsEveryKeyAway) {
  for (const char* leave : {"\x1b", "\x03"}) {
    Pty pty(20, 60);
    Screen screen;
    TerminalConsole console(screen, TerminalDevice{pty.fd(), pty.fd(), "xterm-256color"});
    pty.Type("z");
    console.Pause(200);
    EXPECT_NE(pty.Output().find("or press Esc to leave."), std::string::npos);
    pty.Type(leave);
    EXPECT_EQ(EndStatusOfNextKey(console), 128 + SIGINT);
  }
}

TEST_F(TerminalConsoleTest, PauseEndsOnAKeyThatStaysWaiting) {
  Pty pty(25, 80);
  Screen screen;
  TerminalConsole console(screen, TerminalDevice{pty.fd(), pty.fd(), "xterm-256color"});
  console.Pause(50);
  EXPECT_FALSE(console.KeyWaiting());
  pty.Type("x");
  // The minute is only an upper limit: the pause returns as soon as the key arrives.
  console.Pause(60000);
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_TRUE(console.KeyWaiting());  // looking does not take it
  EXPECT_EQ(console.GetKey(), Plain('x'));
  EXPECT_FALSE(console.KeyWaiting());
}

TEST_F(TerminalConsoleTest, FlushKeysDiscardsTypedAheadKeys) {
  Pty pty(25, 80);
  Screen screen;
  TerminalConsole console(screen, TerminalDevice{pty.fd(), pty.fd(), "xterm-256color"});
  // Four keys, the last a three-byte sequence. If flushing left part of it behind, the d typed
  // later would not be the next key.
  pty.Type("abc\x1b[A");
  console.Pause(60000);  // until the keys have arrived
  console.FlushKeys();
  EXPECT_FALSE(console.KeyWaiting());
  pty.Type("d");
  EXPECT_EQ(console.GetKey(), Plain('d'));
}

TEST_F(TerminalConsoleTest, TerminateSignalEndsTheProgramAndHandlersAreGivenBack) {
  // With a null new action sigaction only reads the current handler.
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  {
    Pty pty(25, 80);
    Screen screen;
    TerminalConsole console(screen, TerminalDevice{pty.fd(), pty.fd(), "xterm-256color"});
    // The handler has run by the time raise returns, so the signal is already noted when GetKey
    // starts, and it is GetKey that throws, with 128 + 15 = 143.
    raise(SIGTERM);
    try {
      console.GetKey();
      ADD_FAILURE() << "GetKey returned";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status(), 128 + SIGTERM);
    }
  }
  struct sigaction after {};
  // Read after the inner block has destroyed the console, which is when the earlier handler must
  // be back.
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(TerminalConsoleTest, ATerminalThatWentAwayEndsTheProgram) {
  Pty pty(25, 80);
  Screen screen;
  TerminalConsole console(screen, TerminalDevice{pty.fd(), pty.fd(), "xterm-256color"});
  // From here the console can get no key, so GetKey has to end the program as a hang-up does, with
  // status 128 + 1 = 129, instead of waiting.
  pty.HangUp();
  try {
    console.GetKey();
    ADD_FAILURE() << "GetKey returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status(), 128 + SIGHUP);
  }
}

}  // namespace
}  // namespace pk
