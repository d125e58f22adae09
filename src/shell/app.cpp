#include "shell/app.h"

#include <new>

#include "base/text.h"
#include "ledger/automatic_bills.h"
#include "ledger/reminder_due.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "platform/text_cell_display.h"
#include "shell/dos_shell.h"
#include "shell/end_request.h"
#include "shell/transfer.h"
#include "ui/prompts.h"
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
  ui.MenuKeyPressed = MenuExit::None;
  ui.MenuKeyText.clear();
}

}  // namespace

void ShellTools::BeforeKeyWait(Ui&) { app_.CommitAtKeyWait(); }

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
  ds.SetBatching(true);
  // Each action that changes data files is kept in the data directory's
  // history, with the time it was made.
  ds.KeepHistory([this] {
    DateTime t = platform.clock.Now();
    auto two = [](int n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); };
    return two(t.month) + "-" + two(t.day) + "-" + std::to_string(t.year) + " " + two(t.hour) + ":" + two(t.minute);
  });
  seams.CountBillsDue = [](App& app) { return CountBillsDue(app.st); };
  seams.PayAutomaticBills = [](App& app) { PayAutomaticBills(app.ui, app.ds); };
  // Graphs are drawn in text cells, which every screen can show.
  graphics = DetectGraphics(TextCellGraphicsCanSet);
  seams.GraphicsAvailable = [](App& app) { return app.graphics.GraphMode != 0; };
  seams.RunShell = RunUserShell;
  seams.GraphMode = [](App& app) { return app.graphics.GraphMode; };
  // A slow printer command does not freeze the screen: the user is told that
  // the job is being sent and may stop waiting with Esc (the command keeps
  // the whole job). Another key typed meanwhile is kept for later.
  platform.printer.SetSendingWatch([this] {
    ui.ShowStatusLine("Sending the job to the printer . . .  Press 'Esc' to stop waiting.");
    platform.console.Flush();
    std::string key = platform.keyboard.ReadKey(100);
    if (key == keys::kEsc) return false;
    if (!key.empty() && ui.PendingKey.empty()) ui.PendingKey = key;
    return true;
  });
  // A job saved as a PDF file (FINORAMA_PRINTER=pdf:...) says where it went.
  platform.printer.SetSavedNotice([this](const std::string& path) {
    const std::string said = "The printout was saved as ";
    ui.ShowStatusLine(said + PathForMessage(path, 78 - said.size() - 1) + ".");
    Pause(ui, 2);
  });
}

App::~App() {
  platform.printer.SetSendingWatch(nullptr);
  platform.printer.SetSavedNotice(nullptr);
}

std::string App::HelpFile() const { return programDir + "/FINORAMA.HLP"; }

int App::Run() {
  try {
    try {
      StartProgram();
    } catch (const SessionEnding&) {
      throw;
    } catch (...) {
      // A failure of start-up: told by the handler, and the main loop runs
      // without the rest of start-up.
      HandleFailure();
    }
    MainLoop();
  } catch (const ProgramStop& stop) {
    EndMessage = stop.message;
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

void App::Read(DataSet set) {
  Retry([&] { ds.ReadDataSet(set); });
}

void App::Store(DataSet set) {
  Retry([&] { ds.StoreDataSet(set); });
}

void App::SaveChanged() {
  // Before the commands that read or copy the files themselves, or leave the
  // directory: everything saved, flushed, and no journal left.
  Retry([&] {
    ds.SaveChangedData();
    ds.Checkpoint();
  });
}

void App::LoadMonth() {
  Retry([&] { ds.LoadMonthData(); });
}

void App::WriteLastDate(const std::string& date) {
  Retry([&] {
    ds.StoreLastDate(date);
    ds.CommitAction();
  });
}

namespace {

std::string Join(const std::vector<std::string>& names, const std::string& between) {
  std::string all;
  for (const std::string& n : names) all += (all.empty() ? "" : between) + n;
  return all;
}

}  // namespace

std::string JoinWithin(const std::vector<std::string>& names, size_t width) {
  std::string all = Join(names, ", ");
  if (all.size() <= width) return all;
  for (size_t shown = names.size() - 1; shown >= 1; --shown) {
    std::vector<std::string> first(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(shown));
    std::string text = Join(first, ", ") + ", and " + std::to_string(names.size() - shown) + " more";
    if (text.size() <= width) return text;
  }
  return names.size() == 1 ? std::string("1 file") : std::to_string(names.size()) + " files";
}

void App::CommitAtKeyWait() {
  if (committing_ || failing_) return;
  bool fresh = ds.HasActionChanges();
  if (!fresh && (saveDeclined_ || !ds.HasUnsavedChanges())) {
    ds.EndAction();
    return;
  }
  RaisedFlag busy(committing_);
  for (;;) {
    try {
      ds.CommitAction();
      saveDeclined_ = false;
      return;
    } catch (const AppError& e) {
      if (e.Class() != ErrorClass::Device && e.Class() != ErrorClass::Disk) throw;
      if (!OfferRetry(e)) {
        saveDeclined_ = true;
        const std::vector<std::string> unsaved = ds.UnsavedFiles();
        if (!unsaved.empty()) {
          const std::string said = "Not saved: ", then = ". F9 will be offered again.";
          ui.ShowStatusLine(said + JoinWithin(unsaved, 79 - said.size() - then.size()) + then);
        } else {
          // The journal holds the changes: they are safe, only the files lag behind.
          ui.ShowStatusLine(std::string("Kept in ") + kJournalFile + ": the data files get it at the next save or start.");
        }
        return;
      }
    }
  }
}

void App::RollBackAction() {
  if (!ds.DiscardAction()) return;
  if (st.DataOpen != 1) return;
  // The tables are read again from what the files (and the changes not yet
  // saved of earlier actions) hold.
  try {
    ds.LoadMonthData();
    ds.ReadDataSet(DataSet::Remind);
    ds.ReadDataSet(DataSet::Mlist);
  } catch (...) {
    // The failure was told already; what could not be read stays closed.
    st.DataOpen = 0;
    lock.Release();
  }
}

bool App::SaveOrConfirmLoss() {
  for (;;) {
    try {
      RaisedFlag busy(committing_);
      ds.SaveChangedData();
      return true;
    } catch (const AppError& e) {
      if (e.Class() != ErrorClass::Device && e.Class() != ErrorClass::Disk) throw;
      if (OfferRetry(e)) continue;
    }
    // Changes kept in the journal are not lost: the next start writes them.
    if (ds.UnsavedFiles().empty()) return true;
    RaisedFlag telling(failing_);
    std::vector<std::string> message{"These changes could not be saved and will be lost:",
                                     Join(ds.UnsavedFiles(), ", "),
                                     "Press F9 to go on without them, 'Esc' to keep them."};
    if (Confirm(ui, message, "LOSE CHANGES", kMessageForm) != 1) {
      ui.MenuKeyPressed = MenuExit::None;
      return false;
    }
    ds.DiscardUnsaved();
    return true;
  }
}

void App::NotAvailable(const std::string& name) {
  ui.ErrorBeep();
  ui.ShowStatusLine(name + " is not available yet.");
  Pause(ui, 2);
}

}  // namespace fin
