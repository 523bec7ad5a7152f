// The keys ncurses decodes, as DOS keys. Made once the terminal is set up: the standard key
// codes; the modified keys looked up by their terminfo capability names; and every sequence of
// KnownSequences() — those the terminal's entry lacks are defined with define_key(), so that
// ncurses decodes them too.
#pragma once

#include <optional>
#include <unordered_map>

#include "platform/console.h"

namespace pk {

class CursesKeyMap {
 public:
  CursesKeyMap();
  // The key of an ncurses key code; nothing for keys the program does not use.
  std::optional<Key> Lookup(int code) const;

 private:
  void Add(int code, Key key) { keys_.emplace(code, key); }  // the first meaning found stays
  int UnusedCode();

  std::unordered_map<int, Key> keys_;
  int next_code_;
};

}  // namespace pk
