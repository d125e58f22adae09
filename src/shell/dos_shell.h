#pragma once
// The user's command interpreter, run on the terminal while the program waits.

namespace fin {

class App;

// The interpreter named by $SHELL, else /bin/sh, run interactively until the
// user leaves it (its "exit"); a note on the terminal first says how to return.
void RunUserShell(App& app);

// The interpreter to run: $SHELL when it names a program, else "/bin/sh".
const char* UserShellPath();

}  // namespace fin
