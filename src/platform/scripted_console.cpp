#include "platform/scripted_console.h"

namespace pk {

void ScriptedConsole::Type(std::string_view text) {
  for (char ch : text) keys_.push_back(Plain(static_cast<unsigned char>(ch)));
}

Key ScriptedConsole::GetKey() {
  ++key_waits_;
  if (keys_.empty()) throw ScriptEnd{};
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void ScriptedConsole::Pause(int ms) {
  // A waiting key ends a pause at once, as a typist who is ahead of the program would.
  if (keys_.empty() && ms > 0) clock_ms_ += ms;
}

}  // namespace pk
