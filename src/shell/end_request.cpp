#include "shell/end_request.h"

#include <csignal>
#include <cstring>

namespace fin {

namespace {

volatile std::sig_atomic_t gEnd = 0;

void OnEndSignal(int) { gEnd = 1; }

}  // namespace

void CatchEndSignals() {
  struct sigaction act;
  std::memset(&act, 0, sizeof act);
  act.sa_handler = OnEndSignal;
  sigemptyset(&act.sa_mask);
  // No SA_RESTART: a wait for input is cut short, so the flag is seen at once.
  // SIGINT and SIGQUIT reach the program only from outside (the terminal's
  // own Ctrl+C is a key here): they end it as SIGTERM does, keeping the data.
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    struct sigaction old;
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // left ignored, as the caller asked (nohup)
    sigaction(sig, &act, nullptr);
  }
}

bool EndSignalled() { return gEnd != 0; }
void SetEndSignalled(bool on) { gEnd = on ? 1 : 0; }

std::string EndRequestKeyboard::ReadKey(int timeoutMs) {
  if (gEnd) throw EndRequested();
  std::string key = real_.ReadKey(timeoutMs);
  if (gEnd) throw EndRequested();
  return key;
}

}  // namespace fin
