// A console for tests: keys from a list, a virtual clock. When the keys run out GetKey throws
// ScriptEnd, so a scenario ends where its keys end.
#pragma once

#include <deque>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace pk {

struct ScriptEnd {};

class ScriptedConsole : public Console {
 public:
  ScriptedConsole() = default;
  // Plain keys for each character of text.
  void Type(std::string_view text);
  void Press(Key k) { keys_.push_back(k); }
  void Press(std::initializer_list<Key> ks) { keys_.insert(keys_.end(), ks); }

  Key GetKey() override;
  bool KeyWaiting() override { return !keys_.empty(); }
  void FlushKeys() override {}  // the script's keys are typed after the program asks for them
  void Pause(int ms) override;
  void Tone(int hz, int ticks) override { tones_.push_back({hz, ticks}); }

  long clock_ms() const { return clock_ms_; }
  size_t keys_left() const { return keys_.size(); }
  struct ToneCall {
    int hz, ticks;
  };
  const std::vector<ToneCall>& tones() const { return tones_; }
  int key_waits() const { return key_waits_; }

 private:
  std::deque<Key> keys_;
  std::vector<ToneCall> tones_;
  long clock_ms_ = 0;
  int key_waits_ = 0;
};

}  // namespace pk
