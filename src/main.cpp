// finorama              runs the program on this terminal
// finorama --keys FILE  replays the keys of FILE first, then the keyboard takes over
// finorama export ...   writes a data directory's transactions (see store/export.h)
// finorama import ...   brings a bank or card statement into a data directory (see import/import_command.h)

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/script_keyboard.h"
#include "platform/terminal_platform.h"
#include "shell/app.h"
#include "shell/end_request.h"
#include "shell/program_dir.h"
#include "import/import_command.h"
#include "ledger/demo_year.h"
#include "store/export.h"

namespace {

// Commands named by the first word; each gets the words after it.
using SubcommandRun = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);
struct Subcommand {
  const char* name;
  SubcommandRun run;
};
const Subcommand kSubcommands[] = {
    {"export", fin::RunExport},
    {"import", fin::RunImport},
    {"demo", fin::RunDemoCommand},
};

int Usage(std::ostream& err) {
  err << "usage: finorama [--keys FILE]\n"
         "       finorama export --data DIR [--format csv|journal]\n"
         "       finorama import --data DIR --account CODE [--format ofx|qif|csv] [--dates mdy|dmy]\n"
         "                       [--dry-run] [--skip-unplaced] FILE\n"
         "       finorama demo DIR\n";
  return 2;
}

int RunProgram(const std::vector<std::string>& args) {
  fin::TerminalPlatformOptions options;
  const char* graphics = std::getenv("FINORAMA_GRAPHICS");
  if (std::optional<fin::GraphicsSetting> setting = fin::ParseGraphicsSetting(graphics)) {
    options.terminal.graphics = *setting;
  } else {
    std::cerr << "finorama: FINORAMA_GRAPHICS is \"" << graphics << "\"; it may be auto, sixel, kitty or blocks.\n";
    return 2;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--keys" && i + 1 < args.size()) {
      try {
        options.script = fin::LoadKeyScriptFile(args[++i]);
      } catch (const std::exception& e) {
        std::cerr << "finorama: " << e.what() << "\n";
        return 2;
      }
    } else {
      return Usage(std::cerr);
    }
  }

  std::error_code ec;
  std::string current = std::filesystem::current_path(ec).string();
  std::string shipped = fin::ShippedFilesDirectory();
  std::string home = fin::ChooseProgramDirectory(std::getenv("FINORAMA_HOME"), current, shipped, std::getenv("HOME"));
  if (!shipped.empty() && home != current) fin::PrepareProgramDirectory(home, shipped);
  // The program directory is the current directory: relative data paths and
  // report files are found there.
  if (::chdir(home.c_str()) != 0) {
    std::cerr << "finorama: cannot use the program directory " << home << ": " << std::strerror(errno) << "\n";
    return 1;
  }

  int status = 0;
  // A message that ends the program, printed once the terminal is restored:
  // the full screen it was shown on is gone by then.
  std::string endMessage;
  try {
    fin::TerminalPlatform terminal(std::move(options));
    fin::Platform& base = terminal.platform();
    fin::EndRequestKeyboard keyboard(base.keyboard);
    fin::Platform platform{base.console, keyboard, base.mouse, base.clock, base.speaker, base.printer};
    fin::CatchEndSignals();
    fin::App app(platform, std::filesystem::absolute(home).string());
    app.startDir = current;
    status = app.Run();
    endMessage = app.EndMessage;
  } catch (const std::exception& e) {
    std::cerr << "finorama: " << e.what() << "\n";
    return 1;
  }
  if (!endMessage.empty()) std::cerr << endMessage << "\n";
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty())
    for (const Subcommand& s : kSubcommands)
      if (args[0] == s.name) return s.run(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  return RunProgram(args);
}
