/*
 * Turns the mouse into the key texts that the editors and menus read. MouseCall answers a small
 * set of driver functions from the platform mouse, and ShowMousePointer and WaitMouseRelease are
 * built on it. PollMouse reads the button state once and maps the cell under the pointer to a key.
 * For clicks inside the current window it leaves the place in MouseClickText. Hits outside the
 * window wait for the button's release, except on the cells holding characters 24, 25 and 8, so
 * one press gives one key.
 */
#include "ui/mouse.h"

#include "base/money.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/menu_bar.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {

void MouseCall(Ui& ui, MouseRegisters& regs) {
  Mouse& mouse = ui.platform.mouse;
  if (!mouse.Present()) return;
  switch (regs.a) {
    case kMouseReset:
      // Reset answers -1 and 2 without touching the platform mouse.
      regs.a = -1;
      regs.b = 2;
      break;
    case kMouseShow:
      mouse.ShowPointer(true);
      break;
    case kMouseHide:
      mouse.ShowPointer(false);
      break;
    case kMouseButtons: {
      MouseState s = mouse.State();
      regs.a = s.buttons;
      // The 1-based cells become pixels at 8 per cell, and PollMouse divides back. For example,
      // row 3 gives d 16, and 16 / 8 + 1 is row 3 again.
      regs.c = (s.col - 1) * 8;
      regs.d = (s.row - 1) * 8;
      break;
    }
    default:
      break;
  }
}

void ShowMousePointer(Ui& ui, bool show) {
  MouseRegisters r;
  r.a = show ? kMouseShow : kMouseHide;
  MouseCall(ui, r);
}

void WaitMouseRelease(Ui& ui) {
  if (!ui.platform.mouse.Present()) return;
  ShowMousePointer(ui, true);
  for (;;) {
    MouseRegisters r;
    r.a = kMouseButtons;
    MouseCall(ui, r);
    if (r.a == 0) break;
    // Blocks briefly on input, which is also how a release reaches the mouse.
    std::string k = ui.platform.keyboard.ReadKey(50);
    // Only the first key typed during the wait is kept, and it never replaces a key that is
    // already pending.
    if (!k.empty() && ui.PendingKey.empty()) ui.PendingKey = k;
  }
  ShowMousePointer(ui, false);
}

namespace {

bool PickableList(ReportKindNumber kind) {
  return kind == kTransactionList || kind == kAccountBalances || kind == kPaymentReminders || kind == kClearingList ||
         kind == kCostBudgets || kind == kMailingList;
}

bool IsDigit1To9(uint8_t ch) { return ch >= '1' && ch <= '9'; }

}  // namespace

std::string PollMouse(Ui& ui, int formNumber) {
  ui.MouseClickText.clear();
  if (!ui.platform.mouse.Present()) return {};
  ShowMousePointer(ui, true);
  MouseRegisters r;
  r.a = kMouseButtons;
  MouseCall(ui, r);
  int row = r.d / 8 + 1;
  int col = r.c / 8 + 1;
  if (r.a == 0) return {};
  // Bit 2 is the right button: it gives F3 after release, whatever lies under the pointer.
  if (r.a & 2) {
    WaitMouseRelease(ui);
    return keys::F(3);
  }
  ScreenBuffer& scr = ui.Screen();
  uint8_t ch = scr.Get(row, col).ch;
  // A scroll bar's arrows scroll a few lines, as a notch of the wheel does (no
  // wait for the release: holding the button keeps scrolling).
  if (ch == 24) return keys::kWheelUp;
  if (ch == 25) return keys::kWheelDown;
  if (ch == 8) return keys::kEsc;

  // The test is strict, so the window's border rows and columns do not count as inside.
  if (ui.WindowTop < row && row < ui.WindowBottom && ui.WindowLeft < col && col < ui.WindowRight) {
    // Outside form 10, row WindowBottom - 2 is the button row. Counting '<' from the left border
    // up to the click numbers the button, so a click on the second button gives "2".
    if (row == ui.WindowBottom - 2 && formNumber != 10) {
      int buttons = 0;
      for (int c = ui.WindowLeft + 1; c <= col; ++c)
        if (scr.Get(row, c).ch == '<') ++buttons;
      ui.MouseClickText = NumberText(static_cast<long long>(buttons));
    } else {
      ui.MouseClickText = NumberText(static_cast<long long>(row)) + " " + NumberText(static_cast<long long>(col));
    }
    // A non-blank character below 58 passes this test: digits and the punctuation before them. The
    // cap is redrawn from one column to the left as '[' + ch + ']'. The "NS" prefix makes the line
    // editor treat the click as that typed character.
    if (formNumber == kCalculatorForm && ch != ' ' && ch < 58 && ui.WindowTop + 1 < row && row < ui.WindowBottom - 1) {
      // A calculator key cap: type its character and flash the cap.
      const Settings& s = ui.Roles();
      Colours typing = TypingColours(s);
      Colours entry = EntryColours(s);
      std::string cap = std::string("[") + static_cast<char>(ch) + "]";
      scr.Write(row, col - 1, cap, typing.fg, typing.bg);
      WaitMouseRelease(ui);
      scr.Write(row, col - 1, cap, entry.fg, entry.bg);
      ui.MouseClickText.clear();
      return std::string("NS") + static_cast<char>(ch);
    }
    return "MC";
  }

  // A click outside a menu's box closes the menu as Esc.
  if (formNumber == kMenuForm) {
    WaitMouseRelease(ui);
    return keys::kEsc;
  }
  if (row == 1) {
    int menu = MenuAtColumn(col);
    if (menu == 0) return {};
    WaitMouseRelease(ui);
    return keys::kMenuKeys[menu - 1];
  }
  // A function key label on the status row can be hit on its digit or on an F followed by a digit.
  // Clicking the F of "F5" gives F5.
  if (row == StatusRow(ui)) {
    int d = 0;
    if (IsDigit1To9(ch)) d = ch - '0';
    else if (ch == 'F' && IsDigit1To9(scr.Get(row, col + 1).ch)) d = scr.Get(row, col + 1).ch - '0';
    if (d == 0) return {};
    WaitMouseRelease(ui);
    return keys::F(d);
  }
  // Only the listed report kinds can be picked. The key carries the clicked row.
  if (formNumber == kMainListForm && PickableList(ui.state.ReportKind) && row >= kListTopRow &&
      row <= ListBottomRow(ui)) {
    WaitMouseRelease(ui);
    return "MC" + std::to_string(row);
  }
  return {};
}

}  // namespace fin
