#include "platform/key_decoder.h"

#include <array>

#include "platform/cp437.h"

namespace pk {

namespace {

constexpr char32_t kEscChar = 0x1B;
// Parameters of unknown sequences are not kept beyond this; such a sequence is swallowed.
constexpr size_t kLongestSequence = 32;

using namespace key;

// Constant forms of Extended() and Plain() for the table.
constexpr Key Ext(int code) {
  return Key{code, true};
}
constexpr Key Chr(int code) {
  return Key{code, false};
}

constexpr std::array kSequences = {
    // Cursor keys, normal and application mode (xterm, vt, tmux/screen, Linux console, rxvt).
    KeySequence{"\x1b[A", Ext(kUp)},
    KeySequence{"\x1b[B", Ext(kDown)},
    KeySequence{"\x1b[C", Ext(kRight)},
    KeySequence{"\x1b[D", Ext(kLeft)},
    KeySequence{"\x1bOA", Ext(kUp)},
    KeySequence{"\x1bOB", Ext(kDown)},
    KeySequence{"\x1bOC", Ext(kRight)},
    KeySequence{"\x1bOD", Ext(kLeft)},
    // Home and End: xterm normal/application, vt220 and tmux/screen/Linux console, rxvt.
    KeySequence{"\x1b[H", Ext(kHome)},
    KeySequence{"\x1b[F", Ext(kEnd)},
    KeySequence{"\x1bOH", Ext(kHome)},
    KeySequence{"\x1bOF", Ext(kEnd)},
    KeySequence{"\x1b[1~", Ext(kHome)},
    KeySequence{"\x1b[4~", Ext(kEnd)},
    KeySequence{"\x1b[7~", Ext(kHome)},
    KeySequence{"\x1b[8~", Ext(kEnd)},
    // The editing keys.
    KeySequence{"\x1b[2~", Ext(kIns)},
    KeySequence{"\x1b[3~", Ext(kDel)},
    KeySequence{"\x1b[5~", Ext(kPgUp)},
    KeySequence{"\x1b[6~", Ext(kPgDn)},
    // F1-F4: xterm and vt, rxvt and old xterm, Linux console (which also has its own F5).
    KeySequence{"\x1bOP", Ext(kF1)},
    KeySequence{"\x1bOQ", Ext(kF2)},
    KeySequence{"\x1bOR", Ext(kF3)},
    KeySequence{"\x1bOS", Ext(kF4)},
    KeySequence{"\x1b[11~", Ext(kF1)},
    KeySequence{"\x1b[12~", Ext(kF2)},
    KeySequence{"\x1b[13~", Ext(kF3)},
    KeySequence{"\x1b[14~", Ext(kF4)},
    KeySequence{"\x1b[[A", Ext(kF1)},
    KeySequence{"\x1b[[B", Ext(kF2)},
    KeySequence{"\x1b[[C", Ext(kF3)},
    KeySequence{"\x1b[[D", Ext(kF4)},
    KeySequence{"\x1b[[E", Ext(kF5)},
    // F5-F12, the same everywhere.
    KeySequence{"\x1b[15~", Ext(kF5)},
    KeySequence{"\x1b[17~", Ext(kF6)},
    KeySequence{"\x1b[18~", Ext(kF7)},
    KeySequence{"\x1b[19~", Ext(kF8)},
    KeySequence{"\x1b[20~", Ext(kF9)},
    KeySequence{"\x1b[21~", Ext(kF10)},
    KeySequence{"\x1b[23~", Ext(kF11)},
    KeySequence{"\x1b[24~", Ext(kF12)},
    // Modified keys: xterm and tmux, then rxvt.
    KeySequence{"\x1b[1;5D", Ext(kCtrlLeft)},
    KeySequence{"\x1b[1;5C", Ext(kCtrlRight)},
    KeySequence{"\x1b[1;5F", Ext(kCtrlEnd)},
    KeySequence{"\x1b[23;5~", Ext(kCtrlF11)},
    KeySequence{"\x1bOd", Ext(kCtrlLeft)},
    KeySequence{"\x1bOc", Ext(kCtrlRight)},
    KeySequence{"\x1b[8^", Ext(kCtrlEnd)},
    KeySequence{"\x1b[23^", Ext(kCtrlF11)},
    // The numeric keypad in application mode.
    KeySequence{"\x1bOM", Chr(kEnter)},
    KeySequence{"\x1bOp", Chr('0')},
    KeySequence{"\x1bOq", Chr('1')},
    KeySequence{"\x1bOr", Chr('2')},
    KeySequence{"\x1bOs", Chr('3')},
    KeySequence{"\x1bOt", Chr('4')},
    KeySequence{"\x1bOu", Chr('5')},
    KeySequence{"\x1bOv", Chr('6')},
    KeySequence{"\x1bOw", Chr('7')},
    KeySequence{"\x1bOx", Chr('8')},
    KeySequence{"\x1bOy", Chr('9')},
    KeySequence{"\x1bOn", Chr('.')},
    KeySequence{"\x1bOl", Chr(',')},
    KeySequence{"\x1bOk", Chr('+')},
    KeySequence{"\x1bOm", Chr('-')},
    KeySequence{"\x1bOj", Chr('*')},
    KeySequence{"\x1bOo", Chr('/')},
};

bool IsParameter(char32_t ch) {
  return ch >= 0x30 && ch <= 0x3F;
}

}  // namespace

std::span<const KeySequence> KnownSequences() {
  return kSequences;
}

std::optional<Key> LookUpSequence(std::string_view bytes) {
  for (const KeySequence& s : kSequences)
    if (s.bytes == bytes) return s.key;
  return std::nullopt;
}

void KeyDecoder::Feed(char32_t ch) {
  if (Pending())
    FeedSequence(ch);
  else
    FeedPlain(ch);
}

void KeyDecoder::FeedKey(std::optional<Key> key) {
  if (AtEscape()) Emit(Plain(kEsc));
  sequence_.clear();
  if (key) Emit(*key);
}

void KeyDecoder::Idle() {
  if (AtEscape()) Emit(Plain(kEsc));
  sequence_.clear();
}

Key KeyDecoder::Take() {
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyDecoder::Reset() {
  sequence_.clear();
  keys_.clear();
}

void KeyDecoder::Emit(Key key) {
  if (f11_is_ctrl_f11_ && key == Extended(kF11)) key = Extended(kCtrlF11);
  keys_.push_back(key);
}

void KeyDecoder::FeedPlain(char32_t ch) {
  if (ch == kEscChar) {
    sequence_ = "\x1b";
  } else if (ch == 0x7F || ch == kBackspace) {
    Emit(Plain(kBackspace));  // terminals send DEL or BS for the Backspace key
  } else if (ch == 0) {
    // Ctrl+Space: no character code, and no key the program uses.
  } else if (ch < 0x20) {
    Emit(Plain(static_cast<int>(ch)));  // Enter, Tab and the Ctrl+letters as DOS gave them
  } else if (auto byte = UnicodeToCp437(ch)) {
    Emit(Plain(*byte));
  } else {
    Emit(Plain(kNotInCodePage));  // the field it reaches refuses it, and says so
  }
}

void KeyDecoder::FeedSequence(char32_t ch) {
  if (ch == kEscChar) {
    // A second Esc: the first was a key of its own; a broken sequence is dropped.
    if (AtEscape()) Emit(Plain(kEsc));
    sequence_ = "\x1b";
    return;
  }
  if (AtEscape()) {
    if (ch == '[' || ch == 'O') {
      sequence_ += static_cast<char>(ch);
    } else {
      sequence_.clear();  // Alt+key: swallowed, never Esc and a letter
    }
    return;
  }
  if (ch < 0x20 || ch > 0x7E) {
    // A control or non-ASCII character cannot be part of a sequence: drop what came before it.
    sequence_.clear();
    FeedPlain(ch);
    return;
  }
  const bool linux_function_key =
      sequence_.size() >= 3 && sequence_[1] == '[' && sequence_[2] == '[';
  const bool opens_linux_function_key = sequence_ == "\x1b[" && ch == '[';
  if (sequence_.size() < kLongestSequence) sequence_ += static_cast<char>(ch);
  if (opens_linux_function_key || (!linux_function_key && IsParameter(ch))) return;
  // A final character: the sequence is complete.
  if (auto k = LookUpSequence(sequence_)) Emit(*k);
  sequence_.clear();
}

std::vector<Key> DecodeBytes(std::string_view bytes, bool f11_is_ctrl_f11) {
  KeyDecoder decoder(f11_is_ctrl_f11);
  Utf8Decoder utf8;
  for (const char byte : bytes)
    if (const auto ch = utf8.Feed(static_cast<unsigned char>(byte))) decoder.Feed(*ch);
  decoder.Idle();
  std::vector<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.Take());
  return keys;
}

std::optional<char32_t> Utf8Decoder::Feed(unsigned char byte) {
  if (needed_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      code_ = (code_ << 6) | (byte & 0x3F);
      if (--needed_ > 0) return std::nullopt;
      const bool surrogate = code_ >= 0xD800 && code_ <= 0xDFFF;
      if (code_ < least_ || surrogate || code_ > 0x10FFFF) return std::nullopt;
      return code_;
    }
    needed_ = 0;  // the character was cut short: what came of it is dropped, this byte counts
  }
  if (byte < 0x80) return byte;
  if (byte >= 0xC2 && byte <= 0xDF) {
    needed_ = 1, code_ = byte & 0x1F, least_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    needed_ = 2, code_ = byte & 0x0F, least_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    needed_ = 3, code_ = byte & 0x07, least_ = 0x10000;
  }
  // Anything else (a continuation byte on its own, 0xC0, 0xC1, 0xF5 and above) is dropped.
  return std::nullopt;
}

}  // namespace pk
