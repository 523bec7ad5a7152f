// Terminal input to DOS keys, without the terminal library: the escape sequences terminals
// send for the keys the program uses, and a decoder that turns characters and sequences into
// keys. The terminal console feeds it what ncurses reads; tests feed it raw bytes.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace pk {

struct KeySequence {
  std::string_view bytes;
  Key key;
};

// The sequences of xterm, vt100/vt220, tmux/screen, the Linux console and rxvt for the keys
// the program uses. Every other escape sequence is swallowed.
std::span<const KeySequence> KnownSequences();

// The key of a complete escape sequence, nothing when it is not one of the known sequences.
std::optional<Key> LookUpSequence(std::string_view bytes);

class KeyDecoder {
 public:
  // On the Linux console Ctrl+F11 sends the bytes of F11, so F11 stands in for it there.
  explicit KeyDecoder(bool f11_is_ctrl_f11 = false) : f11_is_ctrl_f11_(f11_is_ctrl_f11) {}

  // A character as the terminal sent it (UTF-8 already decoded).
  void Feed(char32_t ch);
  // A key the terminal library decoded itself; nothing for a key the program does not use.
  void FeedKey(std::optional<Key> key);
  // Nothing more arrived in time: a lone Esc is the Esc key, a partial sequence is dropped.
  void Idle();

  // Inside an escape sequence: more input or Idle() is needed.
  bool Pending() const { return !sequence_.empty(); }
  // Only the Esc itself has been seen.
  bool AtEscape() const { return sequence_.size() == 1; }

  bool HasKey() const { return !keys_.empty(); }
  Key Take();
  // Forgets decoded keys and any partial sequence.
  void Reset();

 private:
  void Emit(Key key);
  void FeedSequence(char32_t ch);
  void FeedPlain(char32_t ch);

  bool f11_is_ctrl_f11_;
  std::string sequence_;  // the escape sequence read so far, starting with ESC
  std::deque<Key> keys_;
};

// Decodes a whole burst of terminal bytes (UTF-8), as if nothing followed it.
std::vector<Key> DecodeBytes(std::string_view bytes, bool f11_is_ctrl_f11 = false);

}  // namespace pk
