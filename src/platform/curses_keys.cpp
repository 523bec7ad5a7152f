/*
 * Builds the table that turns ncurses key codes into DOS keys, which Lookup then reads. The
 * constructor fills it in four passes: fixed codes, codes bound to one character, modified keys by
 * capability name, then known sequences. Add keeps the first meaning of a code, so the order of
 * the passes is their precedence.
 */
#include "platform/curses_keys.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/key_decoder.h"

namespace pk {

namespace {

// tigetstr() answers null for an absent capability and (char*)-1 for a name that is no string
// capability; neither may reach key_defined().
bool IsString(const char* s) {
  return s != nullptr && s != reinterpret_cast<const char*>(-1);
}

}  // namespace

// Codes handed out by UnusedCode() start above KEY_MAX, clear of the predefined ones.
CursesKeyMap::CursesKeyMap() : next_code_(KEY_MAX + 1) {
  using namespace key;
  const struct {
    int code;
    Key key;
  } standard[] = {
      {KEY_UP, Extended(kUp)},
      {KEY_DOWN, Extended(kDown)},
      {KEY_LEFT, Extended(kLeft)},
      {KEY_RIGHT, Extended(kRight)},
      {KEY_HOME, Extended(kHome)},
      {KEY_END, Extended(kEnd)},
      {KEY_PPAGE, Extended(kPgUp)},
      {KEY_NPAGE, Extended(kPgDn)},
      {KEY_IC, Extended(kIns)},
      {KEY_DC, Extended(kDel)},
      // The keypad's corners, and the vt220 Find and Select keys where PCs have Home and End.
      {KEY_A1, Extended(kHome)},
      {KEY_A3, Extended(kPgUp)},
      {KEY_C1, Extended(kEnd)},
      {KEY_C3, Extended(kPgDn)},
      {KEY_FIND, Extended(kHome)},
      {KEY_SELECT, Extended(kEnd)},
      {KEY_ENTER, Plain(kEnter)},
      {KEY_BACKSPACE, Plain(kBackspace)},
      {KEY_F(1), Extended(kF1)},
      {KEY_F(2), Extended(kF2)},
      {KEY_F(3), Extended(kF3)},
      {KEY_F(4), Extended(kF4)},
      {KEY_F(5), Extended(kF5)},
      {KEY_F(6), Extended(kF6)},
      {KEY_F(7), Extended(kF7)},
      {KEY_F(8), Extended(kF8)},
      {KEY_F(9), Extended(kF9)},
      {KEY_F(10), Extended(kF10)},
      {KEY_F(11), Extended(kF11)},
      {KEY_F(12), Extended(kF12)},
  };
  for (const auto& s : standard) Add(s.code, s.key);

  // A key that terminfo binds to one character is that character: the Linux console's suspend
  // key is Ctrl+Z, for instance.
  for (int code = KEY_MIN; code <= KEY_MAX; ++code) {
    // keybound() returns an allocated string that the caller must free, hence the copy before any
    // test can leave the pass.
    char* bound = keybound(code, 0);
    if (bound == nullptr) continue;
    const std::string sequence(bound);
    std::free(bound);
    if (sequence.size() != 1) continue;
    const std::vector<Key> keys = DecodeBytes(sequence);
    if (keys.size() == 1) Add(code, keys.front());
  }

  // Modified keys have no fixed codes: ncurses numbers them per terminal entry.
  const struct {
    const char* capability;
    Key key;
  } modified[] = {
      {"kLFT5", Extended(kCtrlLeft)},
      {"kRIT5", Extended(kCtrlRight)},
      {"kEND5", Extended(kCtrlEnd)},
  };
  for (const auto& m : modified) {
    const char* sequence = tigetstr(m.capability);
    if (!IsString(sequence)) continue;
    const int code = key_defined(sequence);
    if (code > 0) Add(code, m.key);
  }

  for (const KeySequence& s : KnownSequences()) {
    const std::string sequence(s.bytes);
    // key_defined() gives the bound code, 0 when there is none, or -1 when the sequence conflicts
    // with a longer one. Only 0 leads to a new definition; -1 adds nothing.
    int code = key_defined(sequence.c_str());
    if (code == 0) {
      code = UnusedCode();
      if (define_key(sequence.c_str(), code) != OK) continue;
    }
    if (code > 0) Add(code, s.key);
  }
}

std::optional<Key> CursesKeyMap::Lookup(int code) const {
  auto it = keys_.find(code);
  if (it == keys_.end()) return std::nullopt;
  return it->second;
}

// Skips codes in the table and codes ncurses has bound itself, as it does for extended
// capabilities. The counter moves past the code returned, so a code whose define_key() fails is
// not offered again.
int CursesKeyMap::UnusedCode() {
  for (;; ++next_code_) {
    if (keys_.contains(next_code_)) continue;
    char* bound = keybound(next_code_, 0);
    if (bound == nullptr) return next_code_++;
    std::free(bound);
  }
}

}  // namespace pk
