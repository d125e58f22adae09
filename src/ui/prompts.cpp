/*
 * Draws pop-up menus, the help viewer, confirmation messages and pick lists. MenuRun does the work
 * for ShowMenu: it pads the items, places the box, saves the window rectangle and pushes a window.
 * It then loops on WaitForKey in menu form until Enter, Esc, a letter pick, a click, Left, Right
 * or a menu key ends it, and undoes its setup in reverse. An item's first character is its hot
 * digit and is not shown. A left column of -1 makes a read-only viewer whose first item is its
 * title.
 */
#include "ui/prompts.h"

#include <algorithm>
#include <cctype>

#include "base/money.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/form.h"
#include "ui/line_editor.h"
#include "ui/menu_bar.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace fin {

namespace {

// An item starting with this character is a separator row, which the selection never rests on.
constexpr char kSep = '\xC4';
// Rows a menu and the help viewer show at most: 19 and 17 on a screen of 25
// rows, more in a taller window.
int MenuRows(const Ui& ui) { return ui.Screen().Rows() - 6; }
int ViewerRows(const Ui& ui) { return ui.Screen().Rows() - 8; }
constexpr int kWheelItems = 3;  // items one notch of the mouse wheel scrolls


char UpperChar(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// One showing of a menu box; its state lasts for a single Run call.
class MenuRun {
 public:
  MenuRun(Ui& ui, const std::vector<std::string>& items, int leftColumn)
      : ui_(ui), viewer_(leftColumn == -1), leftColumn_(leftColumn) {
    // Trailing blanks are dropped so that width_ comes from the visible text.
    for (const std::string& it : items) items_.push_back(TrimRight(it));
  }
  int Run(int& selection);

 private:
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Item(int k) const { return items_[static_cast<size_t>(k - 1)]; }
  bool Separator(int k) const { return k >= 1 && k <= Count() && IsSeparatorItem(Item(k)); }
  int Row(int slot) const { return firstRow_ + slot; }
  void DrawFrame();
  void DrawRows();
  void DrawRow(int slot, bool selected);
  void Move(int dir, int rowStep, int viewStep);
  int ClickedSlot() const;

  Ui& ui_;
  bool viewer_;
  int leftColumn_;
  std::vector<std::string> items_;
  std::vector<int> hot_;
  // interiorLeft_ and firstRow_ are the first column and row inside the frame, and visible_ is the
  // number of item rows in the box.
  int width_ = 0, interiorLeft_ = 0, firstRow_ = 3, visible_ = 0;
  // first_ is the 1-based item in the top row and slot_ the selected row counted from 0, so the
  // selection is item first_ + slot_.
  int first_ = 1, slot_ = 0, lastDir_ = 1;
};

void MenuRun::DrawFrame() {
  Colours c = MenuColours(ui_.Roles());
  ScreenBuffer& scr = ui_.Screen();
  std::string top = Repeat(kSep, width_ + 1);
  if (viewer_) {
    std::string t = "\xB4 Help:" + Trim(Item(1)) + " \xC3";
    int spare = width_ - static_cast<int>(t.size());
    // The title is centred over the width_ + 1 frame cells. For example, width 30 and a
    // 13-character title leave 17 spare: 9 go on the left and 9 on the right, 31 in all.
    top = Repeat(kSep, spare / 2 + 1) + t + Repeat(kSep, spare / 2 + (spare % 2 != 0 ? 1 : 0));
  }
  scr.Write(firstRow_ - 1, interiorLeft_ - 1, "\xDA" + top + "\xBF", c.fg, c.bg);
  scr.Write(firstRow_ + visible_, interiorLeft_ - 1, "\xC0" + Repeat(kSep, width_ + 1) + "\xD9", c.fg, c.bg);
}

void MenuRun::DrawRow(int slot, bool selected) {
  const Settings& s = ui_.Roles();
  Colours normal = MenuColours(s);
  Colours c = selected ? Colours{ColourByte(s.MenuBarBackground), ColourByte(s.MenuBarForeground)} : normal;
  uint8_t hot = ColourByte(s.MenuBarHighlight);
  ScreenBuffer& scr = ui_.Screen();
  int k = first_ + slot;
  int row = Row(slot);
  const std::string& item = Item(k);
  std::string leftBorder = "\xB3", rightBorder = "\xB3";
  // A list longer than the box turns the right border into a scroll bar. Its end cells hold
  // characters 24 and 25, which PollMouse reads as the wheel keys.
  if (Count() > visible_) rightBorder = slot == 0 ? "\x18" : slot == visible_ - 1 ? "\x19" : "\xB1";
  if (Separator(k)) {
    leftBorder = "\xC3";
    if (Count() <= visible_) rightBorder = "\xB4";
    scr.Write(row, interiorLeft_ - 1, leftBorder + Repeat(kSep, width_ + 1) + rightBorder, normal.fg, normal.bg);
    return;
  }
  // A blank replaces the dropped hot digit, so text[h] is item[h] and the hot position needs no
  // shift. The viewer's title row stays blank because the title stands in the frame.
  std::string text = viewer_ && k == 1 ? std::string() : item.substr(std::min<size_t>(1, item.size()));
  // The text is width_ + 1 cells, exactly filling the space between the two borders.
  text = " " + Pad(text, static_cast<size_t>(width_ - 1)) + " ";
  if (selected) text = Upper(text);
  scr.Write(row, interiorLeft_ - 1, leftBorder, normal.fg, normal.bg);
  scr.Write(row, interiorLeft_, text, c.fg, c.bg);
  scr.Write(row, interiorLeft_ + width_ + 1, rightBorder, normal.fg, normal.bg);
  int h = hot_[static_cast<size_t>(k - 1)];
  // An h of 0 draws no hot letter, and the last cell is only the padding blank.
  if (h > 0 && !(viewer_ && k == 1) && h < static_cast<int>(text.size()) - 1)
    scr.Write(row, interiorLeft_ + h, text.substr(static_cast<size_t>(h), 1), hot, c.bg);
}

void MenuRun::DrawRows() {
  // The viewer highlights no row.
  for (int slot = 0; slot < visible_; ++slot) DrawRow(slot, !viewer_ && slot == slot_);
}

// Moves the selection by `rowStep` rows or the view by `viewStep` items, then
// steps over a separator and scrolls so the selection stays in the box. No wrap-around.
void MenuRun::Move(int dir, int rowStep, int viewStep) {
  lastDir_ = dir;
  // This is the highest first_ that still fills the box; 30 items in 19 rows gives 12.
  int lastFirst = std::max(Count() - visible_ + 1, 1);
  if (viewer_) {
    // The viewer only scrolls, clamped at both ends.
    first_ = std::clamp(first_ + viewStep + rowStep, 1, lastFirst);
    return;
  }
  // The view moves first and the selection keeps its row. With 30 items, 19 rows, first_ 1 and
  // slot_ 5, PgDn (18) clamps first_ to 12 and selects item 17.
  first_ = std::clamp(first_ + viewStep, 1, lastFirst);
  // The item the selection goes to, further on when that is a separator;
  // nothing lies beyond the first and the last item.
  auto show = [&](int target) {
    target = std::clamp(target, 1, Count());
    if (target < first_) first_ = target;
    if (target > first_ + visible_ - 1) first_ = target - visible_ + 1;
    first_ = std::clamp(first_, 1, lastFirst);
    slot_ = target - first_;
  };
  // Separators in a row (the pick list's empty account types) are all stepped over.
  int target = first_ + slot_ + rowStep;
  while (Separator(target)) target += dir;
  show(target);
  // Stopped on a separator at an end of the list: go back the other way.
  for (int guard = 0; guard < Count() && Separator(first_ + slot_); ++guard) {
    int t = first_ + slot_ - dir;
    if (t < 1 || t > Count()) break;
    show(t);
  }
}

int MenuRun::ClickedSlot() const {
  const std::string& click = ui_.MouseClickText;
  // A text too short to hold a row and a column gives no slot.
  if (click.size() <= 2) return -1;
  int row = static_cast<int>(ParseNumber(click.substr(0, 3)));
  int col = static_cast<int>(ParseNumber(click.substr(click.size() - 2)));
  if (row < firstRow_ || row >= firstRow_ + visible_) return -1;
  if (col < interiorLeft_ || col > interiorLeft_ + width_) return -1;
  return row - firstRow_;
}

int MenuRun::Run(int& selection) {
  // When the window stack is full or there are no items, Run only beeps and redraws the bar,
  // leaving selection at 0.
  if (ui_.WindowDepth >= kMaxWindowDepth || items_.empty()) {
    ui_.ErrorBeep();
    selection = 0;
    DrawMenuBar(ui_);
    return 0;
  }
  ShowStatusLine(ui_, viewer_ ? (Count() < ViewerRows(ui_) + 2 ? "Press the ESC key to continue . . ."
                                              : "Press PgUp/PgDn to view more.  Press the ESC key to continue.")
                              : "Use the arrow keys, and press ENTER to make your selection.");
  width_ = 2;
  for (const std::string& it : items_) width_ = std::max(width_, static_cast<int>(it.size()));
  for (std::string& it : items_) {
    // Separators are rebuilt at full width, and their non-digit first character gives them hot
    // place 0.
    if (IsSeparatorItem(it)) it = Repeat(kSep, width_ - 1);
    else it = Pad(it, static_cast<size_t>(width_));
    hot_.push_back(HotLetterDigit(it));
  }
  if (viewer_) {
    // The viewer is centred near column 39 and starts at row 5. A menu's frame stands at
    // leftColumn + 1.
    interiorLeft_ = 39 - width_ / 2;
    firstRow_ = 5;
    visible_ = std::min(ViewerRows(ui_), Count());
  } else {
    interiorLeft_ = leftColumn_ + 2;
    firstRow_ = 3;
    visible_ = std::min(MenuRows(ui_), Count());
  }
  // The window rectangle is set to the box, so PollMouse judges clicks against the box. The saved
  // rectangle comes back when the run ends.
  WindowRectSave outer = SaveWindowRect(ui_);
  ui_.WindowTop = firstRow_ - 1;
  ui_.WindowLeft = interiorLeft_ - 1;
  ui_.WindowRight = interiorLeft_ + width_ + 3;
  ui_.WindowBottom = firstRow_ + visible_ + 1;
  ui_.WindowDepth += 1;
  PushWindow(ui_, ui_.WindowDepth);
  DrawFrame();

  // The first selection, kept on screen and off separators.
  int start = std::clamp(selection < 1 ? 1 : selection, 1, Count());
  first_ = 1;
  slot_ = 0;
  if (!viewer_) {
    // A start beyond the box's last row is brought up to that row: start 25 in 19 rows gives
    // first_ 7 and slot_ 18. Move(1, 0, 0) then only steps off a separator.
    first_ = std::clamp(start - visible_ + 1, 1, std::max(Count() - visible_ + 1, 1));
    slot_ = start - first_;
    Move(1, 0, 0);
  }
  DrawRows();
  DrawShadow(ui_);

  int chosen = 0;
  for (;;) {
    std::string key = WaitForKey(ui_, kMenuForm);
    if (key == "MC") {
      int s = ClickedSlot();
      // A click is ignored outside the item rows, in the viewer, or on a separator; otherwise it
      // selects the item and acts as Enter.
      if (s < 0 || viewer_ || Separator(first_ + s)) continue;
      slot_ = s;
      DrawRows();
      WaitMouseRelease(ui_);
      key = keys::kEnter;
    }
    if (key == keys::kEsc) break;
    if (key == keys::kEnter) {
      if (!viewer_) chosen = first_ + slot_;
      // In the viewer, Enter ends like Esc, with nothing chosen.
      Pause(ui_, 0.1);
      break;
    }
    if (key == keys::kLeft || key == keys::kRight) {
      ShowMousePointer(ui_, false);
      // Left and Right still report the item under the selection, with MenuKeyPressed set for the
      // caller.
      ui_.MenuKeyPressed = key == keys::kLeft ? MenuExit::Left : MenuExit::Right;
      if (!viewer_) chosen = first_ + slot_;
      break;
    }
    // A menu key ends the run with nothing chosen and its text kept in MenuKeyText.
    if (keys::MenuKeyIndex(key) != 0) {
      ui_.MenuKeyPressed = MenuExit::MenuKey;
      ui_.MenuKeyText = key;
      break;
    }
    if (key == keys::kUp) Move(-1, -1, 0);
    else if (key == keys::kDown) Move(1, 1, 0);
    else if (key == keys::kPgUp) Move(-1, 0, -std::max(visible_ - 1, 1));
    else if (key == keys::kPgDn) Move(1, 0, std::max(visible_ - 1, 1));
    else if (key == keys::kWheelUp) Move(-1, 0, -kWheelItems);
    else if (key == keys::kWheelDown) Move(1, 0, kWheelItems);
    else if (key == keys::kHome) Move(-1, 0, -Count());
    else if (key == keys::kEnd) Move(1, 0, Count());
    else if (key.size() == 1 && !viewer_) {
      char typed = UpperChar(key[0]);
      for (int k = 1; k <= Count(); ++k) {
        if (Separator(k)) continue;
        int h = hot_[static_cast<size_t>(k - 1)];
        if (h < static_cast<int>(Item(k).size()) && UpperChar(Item(k)[static_cast<size_t>(h)]) == typed) {
          chosen = k;
          break;
        }
      }
      if (chosen) break;
      continue;
    } else {
      continue;
    }
    DrawRows();
  }

  // Undone in the reverse order of setup. Redrawing the bar clears the highlighted title.
  PopWindow(ui_, ui_.WindowDepth);
  ui_.WindowDepth -= 1;
  DrawMenuBar(ui_);
  RestoreWindowRect(ui_, outer);
  selection = chosen;
  return chosen;
}

}  // namespace

// The first character read as a hex digit, 0-15, gives the place in the item of its hot letter,
// counting the digit itself as place 0. "1Index" gives 1 and the letter I. Any other first
// character gives 0, and DrawRow then shows no hot letter.
int HotLetterDigit(std::string_view item) {
  if (item.empty()) return 0;
  char c = item[0];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

bool IsSeparatorItem(std::string_view item) { return !item.empty() && item[0] == kSep; }

int ShowMenu(Ui& ui, const std::vector<std::string>& items, int leftColumn, int& selection) {
  return MenuRun(ui, items, leftColumn).Run(selection);
}

int ShowMenuUnderTitle(Ui& ui, int k, const std::vector<std::string>& items, int& selection) {
  const MenuTitle& title = kMenuTitles[static_cast<size_t>(k - 1)];
  // The title is highlighted before the box opens at the frame column under it.
  HighlightMenuTitle(ui, title.rightColumn, title.text);
  return ShowMenu(ui, items, MenuFrameColumn(k), selection);
}

int Confirm(Ui& ui, std::string_view message, std::string_view action, int formNumber) {
  return Confirm(ui, std::vector<std::string>{std::string(message)}, action, formNumber);
}

int Confirm(Ui& ui, const std::vector<std::string>& message, std::string_view action, int formNumber) {
  std::string act = Upper(action);
  // An action of "!" makes the form a message that Esc erases. Any other action is offered on F9.
  ShowStatusLine(ui, act == "!" ? std::string("Press 'Esc' to erase message . . .")
                                : "Press F9 to " + act + " or press 'Esc' to cancel . . .");
  if (formNumber == kMessageForm) ui.ErrorBeep();
  else ui.NoticeBeep();
  // A row wider than the screen allows is wrapped onto rows of its own.
  std::vector<std::string> labels;
  for (const std::string& row : message)
    for (std::string& part : WrapText(row, kMessageWidth)) labels.push_back(std::move(part));
  std::vector<std::string> values(labels.size());
  std::string key;
  RunForm(ui, labels, values, key, formNumber);
  // Esc or a menu key gives 0; any other ending of the form gives 1.
  return key == keys::kEsc || keys::MenuKeyIndex(key) != 0 ? 0 : 1;
}

std::string AccountPickList(Ui& ui) {
  const LedgerState& st = ui.state;
  std::vector<std::string> items;
  for (int t = 1; t <= kAccountTypes; ++t) {
    // Each type lists at most kMaxAccountsPerType accounts and is followed by a separator. An
    // empty type therefore leaves two separators in a row, which Move steps over.
    for (int j = 1; j <= std::min(st.AccountCount[t], kMaxAccountsPerType); ++j) {
      const Account& a = st.Accounts[t][j];
      // The leading blank gives hot place 0. Only the space bar matches it, picking the first
      // account.
      items.push_back(" " + Pad(a.Code, 2) + "  " + Pad(a.Name, 24));
    }
    items.push_back(std::string(1, kSep));
  }
  items.push_back(" G0  Group Entries");
  for (int g = 1; g <= 5; ++g) {
    const std::string& name = st.Groups[g].GroupName;
    // A group whose name holds only NUL characters, or is empty, is left out.
    if (std::all_of(name.begin(), name.end(), [](char c) { return c == '\0'; })) continue;
    items.push_back(" G" + std::to_string(g) + "  " + Pad(name, 24));
  }
  HighlightMenuTitle(ui, 77, " Accounts ");
  int selection = 1;
  // At 46 the interior starts at 48, and the 29-wide items put the right border at 78, next to the
  // title ending at 77.
  ShowMenu(ui, items, 46, selection);
  if (selection == 0 || ui.MenuKeyPressed != MenuExit::None) return "";
  // Returns the two characters after the blank: " G3  ..." gives "G3".
  return items[static_cast<size_t>(selection - 1)].substr(1, 2);
}

int NamePickList(Ui& ui, std::string_view title, const std::vector<std::string>& names) {
  // The widest name that keeps the box, its borders and its shadow on the screen.
  constexpr size_t kWidest = 70;
  std::vector<std::string> items;
  size_t width = 0;
  for (const std::string& name : names) {
    std::string shown =
        name.size() <= kWidest ? name : name.substr(0, 30) + "..." + name.substr(name.size() - (kWidest - 33));
    // A blank first: no letter picks a name, the space bar the first one.
    items.push_back(" " + shown);
    width = std::max(width, items.back().size());
  }
  HighlightMenuTitle(ui, 77, title);
  int selection = 1;
  // Against the right edge, under the title, as the account list stands.
  ShowMenu(ui, items, 75 - static_cast<int>(width), selection);
  // Leaving by Left or Right gives 0, as Esc does through selection.
  if (ui.MenuKeyPressed == MenuExit::Left || ui.MenuKeyPressed == MenuExit::Right) return 0;
  return selection;
}

}  // namespace fin
