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

// Bytes to characters. A byte that cannot be part of UTF-8 where it stands (a Latin-1 letter,
// a stray continuation byte) is dropped alone: the bytes after it are decoded as if it had
// not been there, so one bad byte in a paste costs that byte and nothing else.
class Utf8Decoder {
 public:
  // The character this byte completes, if any.
  std::optional<char32_t> Feed(unsigned char byte);
  // A character has begun and waits for more bytes.
  bool Pending() const { return needed_ > 0; }
  // Drops a character that never got its last bytes.
  void Reset() { needed_ = 0; }

 private:
  int needed_ = 0;      // continuation bytes still to come
  char32_t code_ = 0;   // the bits gathered so far
  char32_t least_ = 0;  // the smallest character of this length (longer forms are invalid)
};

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
  // The next key, left in place (HasKey() must be true).
  const Key& Next() const { return keys_.front(); }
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

// Decodes a whole burst of terminal bytes (UTF-8), as if nothing followed it. A character
// outside code page 437 gives Plain(kNotInCodePage).
std::vector<Key> DecodeBytes(std::string_view bytes, bool f11_is_ctrl_f11 = false);

}  // namespace pk
