#pragma once
// The interface kit's context: the machine, the ledger state, the window stack
// and the few flags that live for the whole run (insert mode, the mouse click,
// the menu key that ended a form). One Ui is made at start and passed to every
// drawing and input function of the kit. It also speaks for the lower layers:
// as their Feedback it beeps, shows alerts, the status line and the busy label.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/feedback.h"
#include "model/ledger_state.h"
#include "platform/devices.h"

namespace fin {

// How a form or menu was left, besides its own keys.
enum class MenuExit { None, MenuKey, Left, Right };

class Ui;

// What the line editor and the form engine open but other pieces provide:
// help, the calendar, the calculator, the colour dialog's preview and defaults.
// Every hook does nothing by default, so the kit runs without them.
class UiTools {
 public:
  virtual ~UiTools() = default;
  // Help topic `helpNumber` + 12; fromField 1 when asked from a field (Alt+H), 0 from a button.
  virtual void ShowHelp(Ui& /*ui*/, int /*helpNumber*/, int /*fromField*/) {}
  virtual void ShowCalendar(Ui& /*ui*/) {}
  virtual void ShowCalculator(Ui& /*ui*/) {}
  // Screen colours form (17): F1 sets the roles from the values typed (returns false
  // when it did nothing, the form then stays as it is); F5 puts the defaults in.
  virtual bool PreviewColours(Ui& /*ui*/, std::vector<std::string>& /*values*/) { return false; }
  virtual bool DefaultColours(Ui& /*ui*/, std::vector<std::string>& /*values*/) { return false; }
  // A payment from `sourceCode` was recorded: check printing offers to print
  // its check when that is the check-writing account.
  // The program is about to wait for a key: the end of whatever the user
  // asked for, so the data it changed is committed here.
  virtual void BeforeKeyWait(Ui& /*ui*/) {}
  virtual void OfferCheckPrint(Ui& /*ui*/, const std::string& /*payee*/, double /*amount*/,
                               const std::string& /*checkNumber*/, const std::string& /*sourceCode*/) {}
};

// A rectangle of cells and what lay under it.
struct ScreenImage {
  int top = 0, left = 0, rows = 0, cols = 0;
  std::vector<Cell> cells;
};

constexpr int kMaxWindowDepth = 4;  // forms and menus refuse a fifth window
constexpr int kWindowSlots = 8;

class Ui : public Feedback {
 public:
  Ui(Platform& platform, LedgerState& state, UiTools* tools = nullptr);

  Platform& platform;
  LedgerState& state;

  ScreenBuffer& Screen() { return platform.console.Screen(); }
  const ScreenBuffer& Screen() const { return platform.console.Screen(); }
  const Settings& Roles() const { return state.settings; }
  UiTools& Tools() { return *tools_; }
  void SetTools(UiTools* tools);

  // The window stack: depth, slots 1-8, and the rectangle of the window being
  // drawn (top border row, row of the bottom shadow, left border column, last
  // shadow column).
  int WindowDepth = 0;
  std::array<ScreenImage, kWindowSlots + 1> WindowSlots;
  int WindowTop = 0, WindowBottom = 0, WindowLeft = 0, WindowRight = 0;
  // Where forms are centred; 0 means the screen's centre (13, 40).
  int WindowCentreRow = 0, WindowCentreColumn = 0;
  // Scroll-bar thumb of the main list; 0 when none has been drawn.
  double ScrollThumbRow = 0;

  // Line editor and mouse.
  bool InsertMode = false;
  std::string MouseClickText;
  // How the last form or menu was left: by a menu key (MenuKeyText holds it),
  // or a menu by Left / Right; None when by neither.
  MenuExit MenuKeyPressed = MenuExit::None;
  std::string MenuKeyText;
  bool CreateAccountRequested = false;
  int EditingExisting = 0;

  // Clock bookkeeping of the waiting loop.
  double LastClockUpdate = -1;
  // When the progress rows (busy label, status line) were last shown while a
  // step ran (seconds since midnight; -1 never).
  double LastProgressFlush = -1;
  // A key read while waiting for the mouse button to come up, kept for the next read.
  std::string PendingKey;

  // Feedback for the lower layers.
  void ErrorBeep() override;
  void NoticeBeep() override;
  void Alert(std::string_view message, int formNumber) override;
  void ShowStatusLine(std::string_view text) override;
  void ShowBusyLabel(int blink) override;

 private:
  UiTools defaultTools_;
  UiTools* tools_;
};

}  // namespace fin
