#pragma once
// Ending the program when the system asks (SIGTERM, SIGINT or SIGQUIT sent
// from outside, or SIGHUP when the terminal goes away): the signal handler
// only sets a flag; the keyboard, which the program polls at least every half
// second while it waits, sees the flag and ends the running command, and the
// program then saves what changed.

#include <exception>
#include <string>

#include "base/error.h"
#include "platform/devices.h"

namespace fin {

class EndRequested : public std::exception, public SessionEnding {
 public:
  const char* what() const noexcept override { return "the system asked the program to end"; }
};

// Installs the handlers of SIGTERM, SIGHUP, SIGINT and SIGQUIT that set the flag.
void CatchEndSignals();
// Whether a signal asked the program to end (and, for tests, setting it).
bool EndSignalled();
void SetEndSignalled(bool on);

// A keyboard that throws EndRequested once the flag is set.
class EndRequestKeyboard : public Keyboard {
 public:
  explicit EndRequestKeyboard(Keyboard& real) : real_(real) {}
  std::string ReadKey(int timeoutMs) override;

 private:
  Keyboard& real_;
};

}  // namespace fin
