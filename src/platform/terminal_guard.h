#pragma once
// Gives the terminal back as it was, however the program ends: on a normal
// exit, on SIGINT, SIGTERM, SIGHUP and SIGQUIT, and on a crash (SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE, SIGILL). The signal handlers only write a prepared
// byte sequence and reset the terminal modes, then let the signal do what it
// would have done.

#include <string_view>
#include <termios.h>

namespace fin::terminal_guard {

// Installs the handlers; `outFd` receives the restore sequence and `ttyFd`
// gets back the modes `saved` (taken before the screen was set up). Signals
// that were ignored stay ignored.
void Arm(int outFd, int ttyFd, const termios& saved);
// The bytes that undo the screen set-up (leave the alternate screen, show the
// cursor, stop mouse reports...); at most 511 bytes are kept.
void SetRestoreSequence(std::string_view bytes);
// Restores now if armed (used at exit and by the handlers); async-signal-safe.
void RestoreNow();
// The terminal was given back in the ordinary way: disarm and put the old handlers back.
void Disarm();
// While a shell runs on the terminal: SIGINT and SIGQUIT typed there must not
// end the program, and a crash must not write screen sequences into the shell.
void Pause();
void Unpause();

}  // namespace fin::terminal_guard
