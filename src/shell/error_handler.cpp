// The one error handler: printer and device failures and disk failures offer
// F9 to retry the failed step; memory and every other failure abandon the
// command with a message: the failure's own text in a message window when it
// has one, else its number on the status line; a missing settings file stops
// the program.

#include <algorithm>
#include <new>
#include <string_view>

#include "base/money.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "shell/app.h"
#include "shell/end_request.h"
#include "ui/colours.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

namespace {

constexpr int kInternalError = 51;
// The widest row of a message window that fits the screen with its frame.
constexpr size_t kFailureTextWidth = 70;
constexpr size_t kMessageRows = 12;

// The most rows of a failure's own text under a retry message.
constexpr size_t kRetryDetailRows = 3;

// A message window with F9=RETRY: the message, then what failed and why (the
// file or device and the system's reason) when the failure says so; true when
// it ended with F9.
bool AskRetry(Ui& ui, const std::string& message, const std::string& detail, int form) {
  std::vector<std::string> labels{message};
  std::vector<std::string> rows;
  if (!Trim(detail).empty()) rows = WrapText(detail, kFailureTextWidth);
  if (rows.size() > kRetryDetailRows) {
    rows.resize(kRetryDetailRows);
    rows.back() = ". . .";
  }
  labels.insert(labels.end(), rows.begin(), rows.end());
  std::vector<std::string> values(labels.size());
  std::string key;
  ui.ErrorBeep();
  // The line the failure interrupted comes back once the question is answered.
  const std::string shown = ui.Screen().Text(25);
  ui.ShowStatusLine("Press F9 to RETRY or press 'Esc' to cancel . . .");
  RunForm(ui, labels, values, key, form);
  ui.MenuKeyPressed = MenuExit::None;
  ui.ShowStatusLine(shown.empty() ? std::string() : shown.substr(1));
  return key == keys::F(9);
}

}  // namespace

bool App::OfferRetry(const AppError& error) {
  // No commit while the user is being asked: the failing step is tried again or given up first.
  RaisedFlag asking(failing_);
  if (error.Class() == ErrorClass::Device) {
    // The printer's queue keeps its job, and the step asked again picks up
    // where the output stopped.
    return AskRetry(ui, "Printer or device not responding.", error.what(), kDeviceRetryForm);
  }
  if (AskRetry(ui, "Bad disk, or disk not ready.", error.what(), kDiskRetryForm)) return true;
  // Changes that could not be saved keep the directory open, so that they
  // can be saved once the disk is back.
  if (!(LastMenu == 1 && LastItem == 11) && !ds.HasUnsavedChanges()) {
    // The data directory counts as closed until one is opened again.
    st.DataOpen = 0;
    lock.Release();
  }
  return false;
}

void App::ErrorHandler(int code, const std::string& message) {
  ErrorClass cls = ClassOfError(code);
  if (cls == ErrorClass::Device || cls == ErrorClass::Disk) {
    // Reached the main loop without a step to retry: told, and given up.
    OfferRetry(AppError(code, ""));
    return;
  }
  ScrollMainList(ui, "");
  StartReport(ui, kBanner);
  if (cls == ErrorClass::Memory) {
    ui.ShowStatusLine(code == err::kOutOfTextSpace ? "Out of string space" : "Out of memory");
    ui.ErrorBeep();
    Pause(ui, 2);
    ui.ShowBusyLabel(0);
    return;
  }
  const Settings& s = st.settings;
  if (s.MenuBarBackground == 0 && s.MainBackground == 0 && s.MenuBarForeground == 0 && s.MainForeground == 0) {
    ScreenBuffer& scr = ui.Screen();
    scr.Clear(7, 1);
    const std::string missing = "Files are missing.  Cannot run FINORAMA.";
    scr.Write(1, 1, missing, 7, 1);
    platform.console.SetCursor(2, 1, true, CursorShape::Overtype);
    platform.console.Flush();
    throw ProgramStop{1, missing};
  }
  std::vector<std::string> rows;
  if (!Trim(message).empty()) rows = WrapText(message, kFailureTextWidth);
  if (rows.size() > kMessageRows) {
    rows.resize(kMessageRows);
    rows.back() = ". . .";
  }
  if (!rows.empty()) {
    // The abandoned command's windows go first, so that the message has room.
    ui.WindowDepth = 0;
    DrawMainScreen(ui);
    Confirm(ui, rows, "!", kMessageForm);
    ui.MenuKeyPressed = MenuExit::None;
  } else {
    ui.ShowStatusLine("Illegal function number :" + NumberText(static_cast<long long>(code)));
    ui.ErrorBeep();
    Pause(ui, 2);
  }
  ui.ShowBusyLabel(0);
  ui.WindowDepth = 0;
  DrawMainScreen(ui);
}

void App::HandleFailure() {
  {
    RaisedFlag telling(failing_);
    TellFailure();
    RollBackAction();
  }
  AfterFailure();
}

void App::TellFailure() {
  try {
    throw;
  } catch (const CommandAbandoned&) {
    // Already told.
  } catch (const AppError& e) {
    ErrorHandler(e.Code(), e.what());
  } catch (const std::bad_alloc&) {
    ErrorHandler(err::kOutOfMemory);
  } catch (const SessionEnding&) {
    throw;
  } catch (const std::exception&) {
    ErrorHandler(kInternalError);
  }
}

void App::AfterFailure() {
  // The command is abandoned with its windows: the main loop starts afresh.
  pendingKey_.clear();
  SelectionMode = 0;
  if (ui.WindowDepth != 0) {
    ui.WindowDepth = 0;
    DrawMainScreen(ui);
  }
  ui.MenuKeyPressed = MenuExit::None;
}

}  // namespace fin
