/*
 * Gives the terminal back when the program dies on a signal or exits: Arm records the output and
 * terminal descriptors and the saved termios, puts OnSignal on each listed signal not already
 * ignored, and registers an atexit hook once. SetRestoreSequence holds the bytes RestoreNow writes
 * before resetting the terminal, and RestoreNow acts at most once per arming. Pause and Unpause
 * bracket a child shell, turning restoring off and making SIGINT and SIGQUIT harmless to this
 * process; Disarm puts the earlier handlers back.
 */
#include "platform/terminal_guard.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace fin::terminal_guard {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

volatile sig_atomic_t gArmed = 0;
int gOutFd = -1;
int gTtyFd = -1;
termios gSaved;
char gSequence[512];
volatile sig_atomic_t gSequenceLength = 0;
struct sigaction gOld[kSignalCount];
bool gInstalled[kSignalCount];
struct sigaction gOldInt, gOldQuit;
bool gPaused = false;
bool gAtExitRegistered = false;

void WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// errno is kept because RestoreNow's write and tcsetattr may change it under the interrupted code.
void OnSignal(int sig) {
  int savedErrno = errno;
  RestoreNow();
  errno = savedErrno;
  // The handler was installed with SA_RESETHAND: the default action now
  // applies, and the signal raised here is delivered when the handler returns.
  raise(sig);
}

void Ignore(int) {}

void AtExit() { RestoreNow(); }

}  // namespace

void RestoreNow() {
  // gArmed is cleared before writing, so a second signal or the atexit hook after a restore finds
  // nothing to do.
  if (!gArmed) return;
  gArmed = 0;
  WriteAll(gOutFd, gSequence, static_cast<size_t>(gSequenceLength));
  tcsetattr(gTtyFd, TCSADRAIN, &gSaved);
}

void Arm(int outFd, int ttyFd, const termios& saved) {
  gOutFd = outFd;
  gTtyFd = ttyFd;
  gSaved = saved;
  gSequenceLength = 0;
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction old;
    sigaction(kSignals[i], nullptr, &old);
    // A signal that was ignored stays ignored, and Disarm leaves it alone.
    gInstalled[i] = old.sa_handler != SIG_IGN;
    if (!gInstalled[i]) continue;
    gOld[i] = old;
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = OnSignal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESETHAND;
    sigaction(kSignals[i], &act, nullptr);
  }
  if (!gAtExitRegistered) {
    std::atexit(AtExit);
    gAtExitRegistered = true;
  }
  gArmed = 1;
}

void SetRestoreSequence(std::string_view bytes) {
  // At most 511 bytes are kept; the length stays 0 during the copy, so a signal arriving mid-copy
  // writes nothing instead of a mix of old and new bytes.
  size_t n = bytes.size() < sizeof gSequence ? bytes.size() : sizeof gSequence - 1;
  gSequenceLength = 0;
  std::memcpy(gSequence, bytes.data(), n);
  gSequenceLength = static_cast<sig_atomic_t>(n);
}

void Disarm() {
  gArmed = 0;
  if (gPaused) Unpause();
  for (int i = 0; i < kSignalCount; ++i)
    if (gInstalled[i]) sigaction(kSignals[i], &gOld[i], nullptr);
}

void Pause() {
  if (gPaused) return;
  gPaused = true;
  // With gArmed cleared, a signal or exit while the child runs does not reset the terminal under
  // it.
  gArmed = 0;
  // A handler that does nothing, not SIG_IGN: the shell started next gets the
  // default action back when it execs, so Ctrl+C still works inside it.
  struct sigaction act;
  std::memset(&act, 0, sizeof act);
  act.sa_handler = Ignore;
  sigemptyset(&act.sa_mask);
  sigaction(SIGINT, &act, &gOldInt);
  sigaction(SIGQUIT, &act, &gOldQuit);
}

void Unpause() {
  // Puts back the SIGINT and SIGQUIT handlers that Pause saved and arms restoring again.
  if (!gPaused) return;
  gPaused = false;
  sigaction(SIGINT, &gOldInt, nullptr);
  sigaction(SIGQUIT, &gOldQuit, nullptr);
  gArmed = 1;
}

}  // namespace fin::terminal_guard
