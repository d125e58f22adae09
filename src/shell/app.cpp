#include "shell/app.h"

#include <new>

#include "base/text.h"
#include "ledger/automatic_bills.h"
#include "ledger/reminder_due.h"
#include "platform/headless.h"
#include "platform/text_cell_display.h"
#include "shell/dos_shell.h"
#include "shell/end_request.h"
#include "store/atomic_store.h"
#include "store/file_names.h"
#include "store/record_image.h"
#include "store/year_files.h"
#include "ui/colour_dialog.h"
#include "ui/help_viewer.h"
#include "ui/screen.h"

namespace fin {

void ShellTools::ShowHelp(Ui& ui, int helpNumber, int fromField) {
  ShowHelpPage(ui, app_.help, app_.HelpFile(), helpNumber, fromField);
}

namespace {

// A pop-up opened from a field: a menu key pressed in it closes the pop-up
// only, and editing goes on in the field under it.
void OverField(Ui& ui, App& app, Command command) {
  app.RunCommand(command);
  ui.MenuKeyPressed = 0;
  ui.MenuKeyText.clear();
}

}  // namespace

void ShellTools::ShowCalendar(Ui& ui) { OverField(ui, app_, Command::PopupCalendar); }
void ShellTools::ShowCalculator(Ui& ui) { OverField(ui, app_, Command::PopupCalculator); }

bool ShellTools::PreviewColours(Ui& ui, std::vector<std::string>& values) {
  if (app_.seams.GraphMode(app_) == kHerculesMode) return false;
  PreviewColourValues(ui, values);
  return true;
}

bool ShellTools::DefaultColours(Ui& ui, std::vector<std::string>& values) {
  DefaultColourValues(ui, values);
  return true;
}

App::App(Platform& p, std::string dir, FileSystem* fileSystem)
    : platform(p),
      tools(*this),
      ui(p, st, &tools),
      programDir(std::move(dir)),
      ownFs_(fileSystem ? nullptr : std::make_unique<PosixFileSystem>()),
      fs(fileSystem ? *fileSystem : *ownFs_),
      ds(st, programDir, fs, ui),
      commands(DefaultCommands()) {
  seams.CountBillsDue = [](App& app) { return CountBillsDue(app.st); };
  seams.PayAutomaticBills = [](App& app) { PayAutomaticBills(app.ui, app.ds); };
  // Graphs are drawn in text cells, which every screen can show.
  graphics = DetectGraphics(TextCellGraphicsCanSet);
  seams.GraphicsAvailable = [](App& app) { return app.graphics.GraphMode != 0; };
  seams.RunShell = RunUserShell;
  seams.GraphMode = [](App& app) { return app.graphics.GraphMode; };
}

std::string App::HelpFile() const { return programDir + "/FINORAMA.HLP"; }

int App::Run() {
  try {
    try {
      StartProgram();
    } catch (const ScriptEnded&) {
      throw;
    } catch (const EndRequested&) {
      throw;
    } catch (const ProgramStop&) {
      throw;
    } catch (...) {
      // A failure of start-up: told by the handler, and the main loop runs
      // without the rest of start-up.
      HandleFailure();
    }
    MainLoop();
  } catch (const ProgramStop& stop) {
    return stop.status;
  } catch (const EndRequested&) {
    // The system asked the program to end: keep what was entered.
    // Nobody may be at the terminal to answer a retry: one attempt, and a
    // failure shows in the exit status.
    try {
      ds.SaveChangedData();
    } catch (...) {
      return 2;
    }
    return 1;
  }
  return ExitStatus;
}

void App::Read(const char* set) {
  Retry([&] { ds.ReadDataSet(set); });
}

void App::Store(const char* set) {
  Retry([&] { ds.StoreDataSet(set); });
}

void App::SaveChanged() {
  Retry([&] { ds.SaveChangedData(); });
}

void App::LoadMonth() {
  Retry([&] { ds.LoadMonthData(); });
}

void App::WriteLastDate(const std::string& date) {
  Retry([&] {
    std::string path = ds.DataFile(kLastFile);
    RecordImage image(fs.Read(path).value_or(std::string()), kLastRecord);
    image.Put(1, Pad(date, kLastRecord));
    WriteFileAtomically(fs, path, image.Bytes());
  });
}

void App::NotAvailable(const std::string& name) {
  ui.ErrorBeep();
  ui.ShowStatusLine(name + " is not available yet.");
  Pause(ui, 2);
}

}  // namespace fin
