// Keys and time, as the DOS BIOS gave them to the program.
#pragma once

namespace pk {

// A key: the character code, or for keys without one the scan code with extended set.
struct Key {
  int code = 0;
  bool extended = false;
  bool operator==(const Key&) const = default;
};

// Key codes the screens use.
namespace key {
constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;
// Ctrl+C as a terminal in raw mode delivers it: the console ends the program with it.
constexpr int kCtrlC = 3;
// A typed character that has no place in code page 437 (the euro sign, say): not a byte any
// screen stores, but a key all the same, so that a field can refuse it aloud.
constexpr int kNotInCodePage = 256;
// Extended (scan) codes.
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
              kF9 = 67, kF10 = 68, kF11 = 133, kF12 = 134, kCtrlF11 = 137;
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
              kPgDn = 81, kIns = 82, kDel = 83, kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117;
}  // namespace key

inline Key Plain(int code) {
  return {code, false};
}
inline Key Extended(int code) {
  return {code, true};
}

class Console {
 public:
  virtual ~Console() = default;
  // Waits for a key; what the screen shows is brought up to date first.
  virtual Key GetKey() = 0;
  // True when a key waits; nothing is taken.
  virtual bool KeyWaiting() = 0;
  // Waiting keys are discarded (and Caps Lock switched off, which a terminal cannot do).
  virtual void FlushKeys() = 0;
  // Waits ms milliseconds, or less when a key is pressed (the key stays waiting).
  virtual void Pause(int ms) = 0;
  // A tone of hz for ticks clock ticks (18.2 a second).
  virtual void Tone(int hz, int ticks) = 0;
};

}  // namespace pk
