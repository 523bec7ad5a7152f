// The console of a real terminal, on ncurses: keys decoded to DOS keys, the 80x25 screen drawn
// in colour with code page 437 shown as Unicode, centred in a larger terminal, a notice in a
// smaller one. Only one may exist at a time. Construction takes over the terminal (raw mode,
// alternate screen), destruction gives it back as it was.
//
// The screen is sent to the terminal when the program waits (GetKey, Pause, KeyWaiting), and
// only the cells that changed since the last time: curses clears the terminal, the painter
// sends the cells, so a key that changes two short lines sends little more than their text. A
// hang-up, terminate or interrupt signal, or a terminal that has gone away, makes the next wait
// throw ProgramEnd(128 + signal), so the program leaves through its normal way out; so does
// Ctrl+C typed at the keyboard (as SIGINT), and Esc on the notice of a window too small.
// A terminal write that fails is tried again, and when it is lost the next frame is sent
// whole. Terminals without an alternate screen are cleared when the console is given back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/screen.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_painter.h"

namespace pk {

class CursesKeyMap;
class TerminalSignals;

// Where the console runs. The default is the program's own terminal.
struct TerminalDevice {
  int in_fd = 0;
  int out_fd = 1;
  std::string term;  // the terminal type; empty: $TERM
};

class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(Screen& screen);
  // Throws std::runtime_error when the terminal cannot be set up.
  TerminalConsole(Screen& screen, const TerminalDevice& device);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // True when standard input and output are both terminals, as the console needs.
  static bool IsTerminal();

  // True when cells are drawn in colour (the terminal has colours, NO_COLOR is not set).
  bool colour() const { return depth_ != ColourDepth::kNone; }

  Key GetKey() override;
  bool KeyWaiting() override;
  void FlushKeys() override;
  void Pause(int ms) override;
  void Tone(int hz, int ticks) override;

  // Throws ProgramEnd(128 + signal) when a signal that ends the program has come: for other
  // waits of the program (a printer destination) to honour them as the key wait does.
  void ThrowIfEnded();

 private:
  struct Curses;

  void SetUpColours();
  void Layout();
  void Send();
  void FollowTerminalSize();
  void Write(const std::string& bytes);
  void EndOnCtrlC();
  void GiveToCurses();
  void DrawNotice();
  void HandleResize();
  void ReadInput(int timeout_ms);
  int ReadChar(int timeout_ms, int& ch);

  Screen& screen_;
  TerminalDevice device_;
  std::unique_ptr<TerminalSignals> signals_;
  std::unique_ptr<Curses> curses_;
  std::unique_ptr<CursesKeyMap> keys_;
  Utf8Decoder utf8_;
  KeyDecoder decoder_;
  ColourDepth depth_ = ColourDepth::kNone;

  // What the terminal shows, as last sent; invalid until curses has cleared it.
  std::unique_ptr<TerminalPainter> painter_;
  bool sent_valid_ = false;
  bool last_cell_scrolls_ = false;  // auto margins without the xterm new-line glitch
  uint64_t sent_generation_ = 0;
  int cursor_state_ = -1;    // as last set with curs_set
  bool frame_lost_ = false;  // a write did not reach the terminal: send every cell again
  bool has_alternate_screen_ = false;
  std::string clear_sequence_;
  bool too_small_ = false;
  bool was_too_small_ = false;
  bool notice_shown_ = false;
  int top_ = 0, left_ = 0;  // where row 1, column 1 of the screen is on the terminal
  int quick_failures_ = 0;  // reads that failed at once: the terminal may be gone
};

}  // namespace pk
