// "Exit" and "DOS shell".

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/app.h"
#include "shell/dos_shell.h"
#include "model/form_numbers.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace fin {

namespace {

const char kShellNote[] = "Type 'EXIT' to return to FINORAMA.";

}  // namespace

void App::ExitProgram() {
  if (!SaveOrConfirmLoss()) return;
  try {
    ds.Checkpoint();
  } catch (const AppError&) {
    // The journal stays; the next opening of the directory finishes it. When
    // it holds changes the files do not, the files alone are not the year:
    // the user is told, so that no copy is taken of them meanwhile.
    if (ds.HasUnwritten()) {
      std::vector<std::string> message{std::string(kJournalFile) + " holds changes not yet written into the data files:",
                                       JoinWithin(ds.journal().UnwrittenFiles(), 62),
                                       "The next start of FINORAMA finishes them.  Until then, copy or",
                                       "back up the data file only together with " + std::string(kJournalFile) + "."};
      Confirm(ui, message, "!", kMessageForm);
      ui.MenuKeyPressed = MenuExit::None;
    }
  }
  ui.ShowStatusLine("Goodbye . . .");
  Pause(ui, 1.5);
  ui.Screen().Clear(15, 1);
  platform.console.SetCursor(1, 1, true, CursorShape::Overtype);
  platform.console.Flush();
  lock.Release();
  ExitRequested = true;
}

void App::DosShell() {
  SaveChanged();
  std::string cwd;
  if (char* here = ::getcwd(nullptr, 0)) {
    cwd = here;
    std::free(here);
  }
  ScreenBuffer& scr = ui.Screen();
  scr.Clear(7, 0);
  scr.Write(1, 1, kShellNote, 7, 0);
  platform.console.SetCursor(2, 1, true, CursorShape::Overtype);
  platform.console.Flush();
  platform.console.Suspend();
  try {
    seams.RunShell(*this);
  } catch (...) {
    platform.console.Resume();
    throw;
  }
  platform.console.Resume();
  if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) {
    // The directory went away meanwhile; the program goes on where it is.
  }
  DrawMainScreen(ui);
}

const char* UserShellPath() {
  const char* shell = std::getenv("SHELL");
  if (shell && *shell && ::access(shell, X_OK) == 0) return shell;
  return "/bin/sh";
}

void RunUserShell(App&) {
  // The terminal shows its own screen again: say there how to come back.
  std::fputs(kShellNote, stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
  const char* shell = UserShellPath();
  pid_t pid = ::fork();
  if (pid < 0) throw AppError(err::kOutOfMemory, std::string("the command interpreter: ") + std::strerror(errno));
  if (pid == 0) {
    // The shell is run as itself, with no arguments from the program.
    ::execl(shell, shell, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
}

}  // namespace fin
