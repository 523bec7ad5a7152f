#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

using namespace key;

struct Case {
  const char* terminal;
  std::string bytes;
  std::vector<Key> keys;
  bool linux_console = false;
};

// What terminals send, and the DOS keys it must give.
const Case kCases[] = {
    // xterm, cursor keys in normal and in application mode.
    {"xterm", "\x1b[A", {Extended(kUp)}},
    {"xterm", "\x1b[B", {Extended(kDown)}},
    {"xterm", "\x1b[C", {Extended(kRight)}},
    {"xterm", "\x1b[D", {Extended(kLeft)}},
    {"xterm", "\x1bOA", {Extended(kUp)}},
    {"xterm", "\x1bOB", {Extended(kDown)}},
    {"xterm", "\x1bOC", {Extended(kRight)}},
    {"xterm", "\x1bOD", {Extended(kLeft)}},
    {"xterm", "\x1b[H", {Extended(kHome)}},
    {"xterm", "\x1b[F", {Extended(kEnd)}},
    {"xterm", "\x1bOH", {Extended(kHome)}},
    {"xterm", "\x1bOF", {Extended(kEnd)}},
    {"xterm", "\x1b[5~", {Extended(kPgUp)}},
    {"xterm", "\x1b[6~", {Extended(kPgDn)}},
    {"xterm", "\x1b[2~", {Extended(kIns)}},
    {"xterm", "\x1b[3~", {Extended(kDel)}},
    {"xterm", "\x1bOP", {Extended(kF1)}},
    {"xterm", "\x1bOQ", {Extended(kF2)}},
    {"xterm", "\x1bOR", {Extended(kF3)}},
    {"xterm", "\x1bOS", {Extended(kF4)}},
    {"xterm", "\x1b[15~", {Extended(kF5)}},
    {"xterm", "\x1b[17~", {Extended(kF6)}},
    {"xterm", "\x1b[18~", {Extended(kF7)}},
    {"xterm", "\x1b[19~", {Extended(kF8)}},
    {"xterm", "\x1b[20~", {Extended(kF9)}},
    {"xterm", "\x1b[21~", {Extended(kF10)}},
    {"xterm", "\x1b[23~", {Extended(kF11)}},
    {"xterm", "\x1b[24~", {Extended(kF12)}},
    {"xterm", "\x1b[1;5D", {Extended(kCtrlLeft)}},
    {"xterm", "\x1b[1;5C", {Extended(kCtrlRight)}},
    {"xterm", "\x1b[1;5F", {Extended(kCtrlEnd)}},
    {"xterm", "\x1b[23;5~", {Extended(kCtrlF11)}},
    {"xterm", "\x1bOM", {Plain(kEnter)}},
    {"xterm keypad", "\x1bOq\x1bOn\x1bOw", {Plain('1'), Plain('.'), Plain('7')}},
    // tmux and screen: Home and End as vt220 keys.
    {"tmux", "\x1b[1~", {Extended(kHome)}},
    {"tmux", "\x1b[4~", {Extended(kEnd)}},
    // The Linux console: its own F1-F5, and F11 for Ctrl+F11, which it cannot tell apart.
    {"linux", "\x1b[[A", {Extended(kF1)}, true},
    {"linux", "\x1b[[B", {Extended(kF2)}, true},
    {"linux", "\x1b[[C", {Extended(kF3)}, true},
    {"linux", "\x1b[[D", {Extended(kF4)}, true},
    {"linux", "\x1b[[E", {Extended(kF5)}, true},
    {"linux", "\x1b[23~", {Extended(kCtrlF11)}, true},
    {"linux", "\x1b[24~", {Extended(kF12)}, true},
    // rxvt.
    {"rxvt", "\x1b[7~", {Extended(kHome)}},
    {"rxvt", "\x1b[8~", {Extended(kEnd)}},
    {"rxvt", "\x1b[11~", {Extended(kF1)}},
    {"rxvt", "\x1b[14~", {Extended(kF4)}},
    {"rxvt", "\x1bOd", {Extended(kCtrlLeft)}},
    {"rxvt", "\x1bOc", {Extended(kCtrlRight)}},
    {"rxvt", "\x1b[8^", {Extended(kCtrlEnd)}},
    {"rxvt", "\x1b[23^", {Extended(kCtrlF11)}},
    // Plain keys: Enter, Esc, Backspace (DEL or BS), Tab, the Ctrl+letters, typed characters.
    {"any", "\r", {Plain(kEnter)}},
    {"any", "\x1b", {Plain(kEsc)}},
    {"any", "\x7f", {Plain(kBackspace)}},
    {"any", "\b", {Plain(kBackspace)}},
    {"any", "\t", {Plain(kTab)}},
    {"any", "\x01\x03\x11\x13\x1a", {Plain(1), Plain(3), Plain(17), Plain(19), Plain(26)}},
    {"any", "aZ9 ", {Plain('a'), Plain('Z'), Plain('9'), Plain(' ')}},
    {"any", "\xc3\xa9\xc2\xa3\xe2\x96\x91", {Plain(0x82), Plain(0x9C), Plain(0xB0)}},  // é £ ░
    // € and ☺ have no typed byte: each is a key of its own that a field refuses aloud.
    {"any", "\xe2\x82\xac\xe2\x98\xba", {Plain(kNotInCodePage), Plain(kNotInCodePage)}},
    {"any", std::string(1, '\0'), {}},  // Ctrl+Space
    // Unknown sequences are swallowed whole, never Esc and letters.
    {"any", "\x1b[1;2A", {}},  // Shift+Up
    {"any", "\x1b[200~", {}},  // start of a paste
    {"any", "\x1b[Z", {}},     // Shift+Tab
    {"any", "\x1b[2$", {}},    // rxvt Shift+Ins
    {"any", "\x1b[[Z", {}},    // not a Linux console key
    {"any", "\x1bO5P", {}},    // old xterm Ctrl+F1
    {"any", "\x1bx", {}},      // Alt+x
    {"any", "\x1b[1;2Ab", {Plain('b')}},
    {"any", "\x1b[99;99;99;99;99;99;99;99;99;99;99;99~c", {Plain('c')}},
    // Several keys in one burst.
    {"any", "\x1b\x1b[A", {Plain(kEsc), Extended(kUp)}},
    {"any", "\x1b\x1b", {Plain(kEsc), Plain(kEsc)}},
    {"any", "\x1b[5~\x1b[6~", {Extended(kPgUp), Extended(kPgDn)}},
    {"any", "ab\x1b", {Plain('a'), Plain('b'), Plain(kEsc)}},
    {"any", "\x1b[\r", {Plain(kEnter)}},  // a broken sequence gives way to the key after it
};

std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char ch : bytes) out += ch == 0x1b ? std::string("\\e") : std::string(1, ch);
  return out;
}

TEST(KeyDecoder, TerminalBytesGiveDosKeys) {
  for (const Case& c : kCases)
    EXPECT_EQ(DecodeBytes(c.bytes, c.linux_console), c.keys)
        << c.terminal << " " << Printable(c.bytes);
}

// A byte that is not UTF-8 where it stands is dropped alone, whatever follows it.
TEST(KeyDecoder, InvalidUtf8ByteIsDroppedAloneAndTheKeysAfterItKept) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"Latin-1 é in a paste",
       "caf\xe9 au lait",
       {Plain('c'), Plain('a'), Plain('f'), Plain(' '), Plain('a'), Plain('u'), Plain(' '),
        Plain('l'), Plain('a'), Plain('i'), Plain('t')}},
      {"two Latin-1 letters", "\xe9\xe8x", {Plain('x')}},
      {"lead byte before a UTF-8 é", "\xe9\xc3\xa9", {Plain(0x82)}},
      {"stray continuation byte",
       "a\x80"
       "b",
       {Plain('a'), Plain('b')}},
      {"overlong slash", "\xc0\xafz", {Plain('z')}},
      {"overlong three bytes", "\xe0\x80\xafz", {Plain('z')}},
      {"surrogate", "\xed\xa0\x80z", {Plain('z')}},
      {"beyond Unicode", "\xf5\x80\x80\x80z", {Plain('z')}},
      {"cut short before Enter", "\xe2\x82\r", {Plain(kEnter)}},
      {"cut short before Esc", "\xe2\x1b[A", {Extended(kUp)}},
      {"cut short at the end", "a\xe2\x82", {Plain('a')}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeBytes(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, F11IsF11OutsideTheLinuxConsole) {
  EXPECT_EQ(DecodeBytes("\x1b[23~", false), std::vector<Key>{Extended(kF11)});
  EXPECT_EQ(DecodeBytes("\x1b[23;5~", true), std::vector<Key>{Extended(kCtrlF11)});
}

TEST(KeyDecoder, EveryKnownSequenceEndsWhereTheTableEndsIt) {
  // The sequence grammar and the table must agree, or a key would be cut in two.
  for (const KeySequence& s : KnownSequences()) {
    std::string bytes(s.bytes);
    EXPECT_EQ(DecodeBytes(bytes + "x"), (std::vector<Key>{s.key, Plain('x')})) << Printable(bytes);
  }
}

TEST(KeyDecoder, KeysTheTerminalLibraryDecodedPassThrough) {
  KeyDecoder decoder;
  decoder.FeedKey(Extended(kUp));
  decoder.FeedKey(std::nullopt);  // a key the program does not use
  decoder.Feed(0x1b);
  EXPECT_TRUE(decoder.AtEscape());
  decoder.FeedKey(Extended(kDown));  // Esc, then a key that began a sequence of its own
  std::vector<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.Take());
  EXPECT_EQ(keys, (std::vector<Key>{Extended(kUp), Plain(kEsc), Extended(kDown)}));
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoder, IdleEndsALoneEscAndDropsAPartialSequence) {
  KeyDecoder decoder;
  decoder.Feed(0x1b);
  decoder.Feed('[');
  decoder.Feed('1');
  EXPECT_TRUE(decoder.Pending());
  EXPECT_FALSE(decoder.AtEscape());
  decoder.Idle();
  EXPECT_FALSE(decoder.Pending());
  EXPECT_FALSE(decoder.HasKey());

  decoder.Feed(0x1b);
  decoder.Idle();
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.Take(), Plain(kEsc));
}

TEST(KeyDecoder, ResetForgetsWaitingKeysAndPartialSequences) {
  KeyDecoder decoder;
  decoder.Feed('a');
  decoder.Feed(0x1b);
  decoder.Feed('[');
  decoder.Reset();
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed('A');  // not the end of an old cursor key
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.Take(), Plain('A'));
}

}  // namespace
}  // namespace pk
