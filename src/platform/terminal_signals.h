// The signals of a full-screen terminal program. Hang-up, terminate, interrupt, quit, the two
// user signals and the alarm only set a flag, which the key wait turns into an orderly end of
// the program; a broken pipe is ignored. A crash (segmentation
// fault, abort, bus error, arithmetic fault) first puts the terminal back as it was, with
// sequences captured beforehand and plain write(2), then takes its previous course.
#pragma once

#include <string>

namespace pk {

class TerminalSignals {
 public:
  // Notes the current handlers and the terminal mode of in_fd; call before the terminal
  // library installs handlers of its own, so that they are all put back on destruction.
  TerminalSignals(int in_fd, int out_fd);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Installs the handlers. reset_sequence is written to out_fd on a crash.
  void Arm(const std::string& reset_sequence);

  // The number of the last signal that ends the program, 0 when none came.
  int Pending() const;

 private:
  bool armed_ = false;
};

}  // namespace pk
