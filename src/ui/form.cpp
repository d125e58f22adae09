/*
 * Runs a data-entry form. RunForm builds a FormRun over the caller's labels and values and runs it
 * until a key ends it. A row with a non-empty value is an editable field as wide as that value;
 * any other row is plain text. Run lays out and draws the window, then loops: it edits the current
 * field or waits for a key, checks any account code typed in a code row, turns a mouse click into
 * a row or a button, dispatches the key and moves to an editable row. Values are read back from
 * the screen, except scrolling fields, whose editor works in the value itself; Esc and the menu
 * keys restore the values passed in.
 */
#include "ui/form.h"

#include <algorithm>

#include "base/money.h"
#include "base/text.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "model/reminder_line.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/form_bars.h"
#include "ui/line_editor.h"
#include "ui/mouse.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace fin {

namespace {

// True for an empty string too. CheckCode uses it to refuse reserved codes whose name is all
// code-0 bytes.
bool AllCodeZero(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == '\0'; });
}

// While the window is hidden, these keys scroll the main list instead of being ignored.
bool IsFormScrollKey(const std::string& k) {
  return k == keys::kPgUp || k == keys::kPgDn || k == keys::kHome || k == keys::kEnd || k == keys::kCtrlPgUp ||
         k == keys::kCtrlPgDn || k == keys::kWheelUp || k == keys::kWheelDown;
}


class FormRun {
 public:
  // Holds references to the caller's labels, values and key, so the results land in them; RunForm
  // keeps the object as a temporary that lives only for the call.
  FormRun(Ui& ui, std::vector<std::string>& labels, std::vector<std::string>& values, std::string& key, int form,
          const FieldKinds& kinds, const FormExtras& extras)
      : ui_(ui), labels_(labels), values_(values), key_(key), form_(form), kinds_(kinds), extras_(extras) {}

  void Run();

 private:
  int Count() const { return static_cast<int>(labels_.size()); }
  // Rows are numbered from 1. A row is a field only when its value is non-empty, so callers make a
  // field by padding its value to the width they want.
  bool Editable(int r) const { return r >= 1 && r <= Count() && !values_[static_cast<size_t>(r - 1)].empty(); }
  int Width(int r) const { return static_cast<int>(values_[static_cast<size_t>(r - 1)].size()); }
  // The characters of row r's field on the screen: fewer than its width in a scrolling field.
  int Shown(int r) const {
    auto it = extras_.shownWidths.find(r);
    // A shown width that is missing or below 1 shows the whole field; a larger one is cut to the
    // field, so 40 on a 30-wide field shows 30.
    if (it == extras_.shownWidths.end() || it->second < 1) return Width(r);
    return std::min(it->second, Width(r));
  }
  bool Scrolling(int r) const { return Editable(r) && Shown(r) < Width(r); }
  FieldView& View(int r) { return views_[static_cast<size_t>(r - 1)]; }
  FieldKind Kind(int r) const {
    return r >= 1 && r <= static_cast<int>(kinds_.size()) ? kinds_[static_cast<size_t>(r - 1)] : FieldKind::Text;
  }
  int ScreenRow(int r) const { return top_ + r - 1; }
  int FieldCol() const { return left_ + labelWidth_; }
  int FirstEditable() const {
    for (int r = 1; r <= Count(); ++r)
      if (Editable(r)) return r;
    // With no editable row, row 1 is used, and the main loop then only waits for keys.
    return 1;
  }

  void Layout();
  void Open();
  void Fill();
  void BuildBar();
  void DrawBar();
  void ReadBack();
  void CloseWindow();
  void Reopen(bool redrawMainScreen);
  void Dispatch(std::string key);
  std::string EditCurrent();
  bool OpenList(const std::string& key);
  void DrawField(int r);
  void ActivateButton();
  void Navigate();
  bool IsCodeRow(int r) const;
  void CheckCode(int r);
  void RefuseCode(int r);
  void PutPickedCode(const std::string& code);
  void SwapDirectionLabels();
  void FillFromReminder(bool unpaidOnly);
  void End() { end_ = true; }
  void EndWithValues();
  bool RefuseNoNumber();
  void EndKeepingPassed() {
    // Esc, menu keys and ended lists give the caller back exactly the values it passed in.
    values_ = passed_;
    end_ = true;
  }

  Ui& ui_;
  std::vector<std::string>& labels_;
  std::vector<std::string>& values_;
  std::string& key_;
  int form_;
  const FieldKinds& kinds_;
  const FormExtras& extras_;

  // A copy made at the start, restored by EndKeepingPassed. passedColours_ is restored on Esc in
  // form 17.
  std::vector<std::string> passed_;
  Settings passedColours_;
  // n_ is the row count plus two: the separator line and the button bar.
  int n_ = 0, labelWidth_ = 0, width_ = 0, top_ = 0, left_ = 0;
  std::string barLabel_;
  int buttons_ = 0, selected_ = 1;
  // hidden_ is set after Alt-W closes the window; end_ stops the main loop.
  bool hidden_ = false, end_ = false;
  int cur_ = 1, startCol_ = 0;
  // The reminder that F5 or F6 tries first next time; it wraps back to 1 after the last one.
  int reminderPos_ = 1;
  // Scrolling fields: where each one's cursor and view stand, the row edited
  // last, and where the cursor goes on entering a field: -1 where it was, 0
  // the text's start, or the screen column clicked.
  std::vector<FieldView> views_;
  // placeAt_ is -1 to keep the previous cursor, 0 for the text's start, or a clicked screen
  // column.
  int lastRow_ = 0, placeAt_ = 0;
};

// Labels of editable rows are right-aligned to the widest of them, so all fields start in one
// column.
void FormRun::Layout() {
  labelWidth_ = 0;
  for (int r = 1; r <= Count(); ++r)
    if (Editable(r)) labelWidth_ = std::max(labelWidth_, static_cast<int>(labels_[static_cast<size_t>(r - 1)].size()));
  width_ = 0;
  for (int r = 1; r <= Count(); ++r) {
    std::string& label = labels_[static_cast<size_t>(r - 1)];
    if (Editable(r)) label = RightAlign(label, static_cast<size_t>(labelWidth_));
    const int value = Editable(r) ? Shown(r) : static_cast<int>(values_[static_cast<size_t>(r - 1)].size());
    width_ = std::max(width_, static_cast<int>(label.size()) + value);
  }
  std::string bar = ButtonBar(form_, ui_.EditingExisting) + "  <Help>";
  width_ = std::max(width_, static_cast<int>(bar.size()));
  // Centres the button bar: a width of 40 and a bar of 30 give 5 leading blanks.
  barLabel_ = Repeat(' ', (width_ - static_cast<int>(bar.size())) / 2) + bar;
  // Every '<' in the bar counts as a button.
  buttons_ = static_cast<int>(std::count(barLabel_.begin(), barLabel_.end(), '<'));

  // Forms are centred over the list panel (row 13 of 25), which a taller
  // window makes taller.
  const int rows = ui_.Screen().Rows();
  // A centre remembered in ui_ wins; otherwise the form is centred on the middle of the list
  // panel.
  int centreRow = ui_.WindowCentreRow ? ui_.WindowCentreRow : (kListTopRow + ListBottomRow(ui_)) / 2;
  top_ = centreRow - n_ / 2;
  // A clamped position is written back to ui_, so later forms open at the same place. For example,
  // n_ 10 with centre 5 gives top 0, which becomes 2 with a saved centre of 7.
  if (top_ < 2) {
    top_ = 2;
    ui_.WindowCentreRow = n_ / 2 + 2;
  }
  if (top_ > rows - n_) {
    top_ = rows - n_;
    ui_.WindowCentreRow = n_ / 2 + top_;
  }
  int centreCol = ui_.WindowCentreColumn ? ui_.WindowCentreColumn : 40;
  left_ = centreCol - width_ / 2;
  if (left_ < 2) {
    left_ = 2;
    ui_.WindowCentreColumn = width_ / 2 + left_;
  }
  if (left_ > 80 - width_) {
    left_ = 80 - width_;
    ui_.WindowCentreColumn = width_ / 2 + left_;
  }
  ui_.WindowTop = top_ - 1;
  ui_.WindowLeft = left_ - 1;
  ui_.WindowRight = left_ + width_ + 2;
  ui_.WindowBottom = top_ + n_ + 1;
  // Clears any earlier menu key so that this form's exit state starts clean.
  ui_.MenuKeyPressed = MenuExit::None;
}

void FormRun::Open() {
  // The depth is raised before the push; CloseWindow pops and then lowers it, in the reverse
  // order.
  ui_.WindowDepth += 1;
  PushWindow(ui_, ui_.WindowDepth);
  Colours entry = EntryColours(ui_.Roles());
  ScreenBuffer& scr = ui_.Screen();
  std::string rule = Repeat('\xC4', width_);
  // Frame: the top line at top_-1, the sides for n_ rows, a separator at top_+n_-2 above the bar
  // at top_+n_-1, and the bottom line at top_+n_.
  scr.Write(top_ - 1, left_ - 1, "\xDA" + rule + "\xBF", entry.fg, entry.bg);
  for (int r = top_; r < top_ + n_; ++r) scr.Write(r, left_ - 1, "\xB3" + Repeat(' ', width_) + "\xB3", entry.fg, entry.bg);
  scr.Write(top_ + n_ - 2, left_ - 1, "\xC3" + rule + "\xB4", entry.fg, entry.bg);
  scr.Write(top_ + n_, left_ - 1, "\xC0" + rule + "\xD9", entry.fg, entry.bg);
  DrawShadow(ui_);
}

void FormRun::Fill() {
  const Settings& s = ui_.Roles();
  Colours entry = EntryColours(s);
  Colours typing = TypingColours(s);
  ScreenBuffer& scr = ui_.Screen();
  for (int r = 1; r <= Count(); ++r) {
    const std::string& label = labels_[static_cast<size_t>(r - 1)];
    const std::string& value = values_[static_cast<size_t>(r - 1)];
    int row = ScreenRow(r);
    scr.Write(row, left_, label, entry.fg, entry.bg);
    std::string shown = value;
    // A scrolling field shows only the slice from its view offset, after the view is moved to keep
    // the cursor visible.
    if (Scrolling(r)) {
      KeepCursorInView(value, View(r), Shown(r));
      shown = value.substr(static_cast<size_t>(View(r).offset), static_cast<size_t>(Shown(r)));
    }
    scr.Write(row, left_ + static_cast<int>(label.size()), shown, typing.fg, typing.bg);
    int used = static_cast<int>(label.size() + shown.size());
    scr.Write(row, left_ + used, Repeat(' ', width_ - used), entry.fg, entry.bg);
  }
  DrawBar();
}

void FormRun::DrawBar() {
  const Settings& s = ui_.Roles();
  Colours entry = EntryColours(s);
  uint8_t hot = ColourByte(s.MenuBarHighlight);
  // The bar is the last row inside the frame.
  int row = top_ + n_ - 1;
  int button = 0;
  for (size_t i = 0; i < barLabel_.size(); ++i) {
    char c = barLabel_[i];
    if (c == '<') ++button;
    // The button number rises at each '<', so only the '<' and '>' of the selected button are
    // highlighted.
    bool mark = (c == '<' || c == '>') && button == selected_;
    ui_.Screen().Write(row, left_ + static_cast<int>(i), std::string(1, c), mark ? hot : entry.fg, entry.bg);
  }
}

void FormRun::BuildBar() {
  std::string hint = FormStatusHint(ui_, form_, labels_, values_);
  if (!hint.empty()) ShowStatusLine(ui_, hint);
  DrawBar();
}

// A scrolling field's value is kept whole by its editor, not on the screen.
void FormRun::ReadBack() {
  // Values of in-place fields live only on the screen while they are edited, so this must run
  // before those values are used.
  for (int r = 1; r <= Count(); ++r)
    if (Editable(r) && !Scrolling(r))
      values_[static_cast<size_t>(r - 1)] = ui_.Screen().Text(ScreenRow(r), FieldCol(), Width(r));
}

// Ends the form with the values on the screen, unless a number field holds no number.
void FormRun::EndWithValues() {
  ReadBack();
  if (!RefuseNoNumber()) End();
}

// The first number field that holds no number is named in an alert, and the
// cursor goes to it; a menu key pressed on the alert ends the form as it would
// in a field.
bool FormRun::RefuseNoNumber() {
  // Returns true both when it ends the form and when it moves the cursor to the bad field; it
  // returns false only when every number field parses.
  for (int r = 1; r <= Count(); ++r) {
    const std::string& value = values_[static_cast<size_t>(r - 1)];
    if (!Editable(r) || Kind(r) != FieldKind::Number || ParseFieldNumber(value)) continue;
    ui_.Alert(NotANumberMessage(labels_[static_cast<size_t>(r - 1)], value), kMessageForm);
    if (ui_.MenuKeyPressed != MenuExit::None) {
      key_ = ui_.MenuKeyText;
      EndKeepingPassed();
      return true;
    }
    BuildBar();
    cur_ = r;
    startCol_ = FieldCol();
    // The cursor enters the bad field at the start of its text.
    placeAt_ = 0;
    return true;
  }
  return false;
}

void FormRun::CloseWindow() {
  PopWindow(ui_, ui_.WindowDepth);
  ui_.WindowDepth -= 1;
}

void FormRun::Reopen(bool redrawMainScreen) {
  CloseWindow();
  if (redrawMainScreen) {
    // The depth is put back after the main-screen redraw, so the following Open counts this window
    // as before.
    int depth = ui_.WindowDepth;
    DrawMainScreen(ui_);
    ui_.WindowDepth = depth;
  }
  Layout();
  Open();
  Fill();
  BuildBar();
}

void FormRun::Run() {
  values_.resize(labels_.size());
  views_.assign(values_.size(), FieldView{});
  n_ = Count() + 2;
  // At the depth limit nothing is drawn: the form beeps and reports Esc to the caller.
  if (ui_.WindowDepth >= kMaxWindowDepth) {
    ui_.ErrorBeep();
    key_ = keys::kEsc;
    return;
  }
  // The caller's window rectangle is saved and restored at the end, as this form overwrites it in
  // Layout.
  WindowRectSave outer = SaveWindowRect(ui_);
  passed_ = values_;
  passedColours_ = ui_.state.settings;
  selected_ = FirstSelectedButton(form_);
  Layout();
  Open();
  Fill();
  BuildBar();
  cur_ = FirstEditable();
  startCol_ = FieldCol();

  while (!end_) {
    std::string key;
    if (!Editable(cur_) || hidden_) key = WaitForKey(ui_, form_);
    else key = EditCurrent();
    key_ = key;

    // After each key, a code row whose first two characters are not blank is checked before the
    // key is acted on.
    if (!hidden_ && Editable(cur_) && IsCodeRow(cur_) &&
        Upper(ui_.Screen().Text(ScreenRow(cur_), FieldCol(), std::min(2, Width(cur_)))) != "  ")
      CheckCode(cur_);
    if (end_) break;

    if (!hidden_) {
      const std::string& click = ui_.MouseClickText;
      // A click longer than two characters is a field click: the first three characters give the
      // screen row and the last two the column. Row 12 with top_ 10 makes row 3 current. Exactly
      // two characters give a button number.
      if (click.size() > 2) {
        int row = static_cast<int>(ParseNumber(click.substr(0, 3)));
        startCol_ = static_cast<int>(ParseNumber(click.substr(click.size() - 2)));
        cur_ = row - top_ + 1;
        placeAt_ = startCol_;
        ui_.MouseClickText.clear();
        WaitMouseRelease(ui_);
      } else if (click.size() == 2) {
        int button = static_cast<int>(ParseNumber(click));
        ui_.MouseClickText.clear();
        if (button >= 1 && button <= buttons_) {
          selected_ = button;
          DrawBar();
          // A click on a button selects it and then acts as Enter on it.
          key = keys::kEnter;
        } else {
          key.clear();
        }
        WaitMouseRelease(ui_);
      }
    }

    Dispatch(key);
    if (!end_) Navigate();
  }

  // A hidden window has already been closed by Alt-W.
  if (!hidden_) CloseWindow();
  RestoreWindowRect(ui_, outer);
}

// Edits the current row: in place on the screen, or a scrolling field in its value.
std::string FormRun::EditCurrent() {
  if (!Scrolling(cur_)) return EditField(ui_, ScreenRow(cur_), FieldCol(), Width(cur_), form_, startCol_, Kind(cur_));
  FieldView& view = View(cur_);
  // Entering a different row starts at the text's start. Staying on the same row keeps the cursor.
  // A click puts the cursor at the clicked column less FieldCol, clamped to the shown width:
  // FieldCol 30, a click at 35 and offset 10 give cursor 15.
  if (cur_ != lastRow_ && placeAt_ < 0) placeAt_ = 0;
  if (placeAt_ == 0) view = FieldView{};
  else if (placeAt_ > 0) view.cursor = view.offset + std::clamp(placeAt_ - FieldCol(), 0, Shown(cur_) - 1);
  placeAt_ = -1;
  lastRow_ = cur_;
  return EditScrollingField(ui_, ScreenRow(cur_), FieldCol(), Shown(cur_), values_[static_cast<size_t>(cur_ - 1)],
                            view, form_);
}

// A key that opens one of the form's lists: the text chosen goes into the
// list's row, the cursor after it. True when the key was a list's.
bool FormRun::OpenList(const std::string& key) {
  for (const FieldList& list : extras_.lists) {
    if (list.key != key || !Editable(list.row) || !list.pick) continue;
    // The value handed to the list is what is on the screen now.
    ReadBack();
    std::string& value = values_[static_cast<size_t>(list.row - 1)];
    std::string chosen = list.pick(value);
    // A menu key in the list ends the form as it would in a field.
    if (ui_.MenuKeyPressed == MenuExit::MenuKey) {
      key_ = ui_.MenuKeyText;
      EndKeepingPassed();
      return true;
    }
    ui_.MenuKeyPressed = MenuExit::None;
    BuildBar();
    if (chosen.empty()) return true;
    // A choice longer than the field is refused with a beep, and the value is left as it was.
    if (chosen.size() > value.size()) {
      ui_.ErrorBeep();
      return true;
    }
    value = Pad(chosen, value.size());
    cur_ = list.row;
    FieldView& view = View(cur_);
    view.cursor = static_cast<int>(chosen.size());
    KeepCursorInView(value, view, Shown(cur_));
    // The cursor goes just after the chosen text. "AB" in a field at column 30 with offset 0 gives
    // cursor 2 and start column 32.
    startCol_ = FieldCol() + view.cursor - view.offset;
    placeAt_ = -1;
    lastRow_ = cur_;
    DrawField(cur_);
    return true;
  }
  return false;
}

void FormRun::DrawField(int r) {
  Colours typing = TypingColours(ui_.Roles());
  const std::string& value = values_[static_cast<size_t>(r - 1)];
  const size_t from = Scrolling(r) ? static_cast<size_t>(View(r).offset) : 0;
  ui_.Screen().Write(ScreenRow(r), FieldCol(), value.substr(from, static_cast<size_t>(Shown(r))), typing.fg, typing.bg);
}

void FormRun::Navigate() {
  // Moving past either end wraps around. Row 0 becomes n_, which lies beyond the last row, so the
  // backward search then lands on the last editable row.
  if (cur_ < 1) cur_ = n_;
  if (cur_ > n_) cur_ = 1;
  if (Editable(cur_)) return;
  // The search looks forward first, then backward from the current row, so a text row is always
  // skipped toward a field when one exists.
  for (int r = cur_ + 1; r <= Count(); ++r)
    if (Editable(r)) {
      cur_ = r;
      return;
    }
  for (int r = std::min(cur_, Count()); r >= 1; --r)
    if (Editable(r)) {
      cur_ = r;
      return;
    }
}

void FormRun::ActivateButton() {
  int button = 0;
  for (size_t i = 0; i < barLabel_.size(); ++i) {
    // The character after the selected '<' picks the action: 'E' dispatches Esc, 'F' with a digit
    // dispatches that function key ("<F9" gives F9), and 'H' opens help and reselects the first
    // button.
    if (barLabel_[i] != '<' || ++button != selected_) continue;
    char what = i + 1 < barLabel_.size() ? barLabel_[i + 1] : ' ';
    char digit = i + 2 < barLabel_.size() ? barLabel_[i + 2] : ' ';
    if (what == 'E') {
      Dispatch(keys::kEsc);
    } else if (what == 'F' && digit >= '1' && digit <= '9') {
      Dispatch(keys::F(digit - '0'));
    } else if (what == 'H') {
      ui_.Tools().ShowHelp(ui_, form_, 0);
      selected_ = 1;
      BuildBar();
    }
    return;
  }
}

void FormRun::Dispatch(std::string key) {
  if (key.empty()) return;
  key_ = key;
  // A menu key ends the form with the values passed in. MenuKeyPressed is set only when nothing
  // has set it yet, so an earlier exit state is kept.
  bool menuKey = keys::MenuKeyIndex(key) != 0;
  if (menuKey) {
    if (ui_.MenuKeyPressed == MenuExit::None) ui_.MenuKeyPressed = MenuExit::MenuKey;
    ui_.MenuKeyText = key;
    EndKeepingPassed();
    return;
  }
  // While hidden, only Alt-W, which reopens the window at the first field, and the scroll keys do
  // anything.
  if (hidden_) {
    if (key == keys::kAltW) {
      hidden_ = false;
      Open();
      Fill();
      BuildBar();
      cur_ = FirstEditable();
      startCol_ = FieldCol();
      placeAt_ = 0;
    } else if (IsFormScrollKey(key)) {
      ScrollMainList(ui_, key);
    }
    return;
  }
  if (OpenList(key)) {
    // Filled from the row's own list.
  } else if (key == keys::kEnter) {
    ActivateButton();
  } else if (key == keys::kEsc) {
    // In form 17, Esc also undoes any colours previewed since the form started.
    if (form_ == 17) ui_.state.settings = passedColours_;
    EndKeepingPassed();
  } else if (key == keys::F(1)) {
    if (form_ == 17) {
      ReadBack();
      // The window reopens over a freshly drawn main screen, so the previewed colours show
      // everywhere.
      if (ui_.Tools().PreviewColours(ui_, values_)) Reopen(true);
    } else if (form_ == 3) {
      SwapDirectionLabels();
    } else if (form_ == 6) {
      EndWithValues();
    }
  } else if (key == keys::F(3)) {
    ReadBack();
    std::string code = AccountPickList(ui_);
    // F3 picks an account. With no pick, or in the colours form, only the form window is redrawn.
    if (code.empty() || form_ == 17) Reopen(false);
    else PutPickedCode(code);
  } else if (key == keys::F(4)) {
    if (form_ == 3) EndWithValues();
  } else if (key == keys::F(5) || key == keys::F(6)) {
    if (form_ == 34) {
      ReadBack();
      BuildBar();
    } else if (form_ == 3) {
      FillFromReminder(key == keys::F(6));
    } else if (form_ == 17) {
      if (key == keys::F(5)) {
        ReadBack();
        if (ui_.Tools().DefaultColours(ui_, values_)) Reopen(true);
      }
    } else if (form_ == 54 || form_ == 52 || form_ == 6 || form_ == 18 || form_ == 20 || form_ == 42 ||
               form_ == kImportDatesForm) {
      EndWithValues();
    }
  } else if (key == keys::kUp || key == keys::kDown) {
    // Up and Down move by one row; Navigate then wraps and skips text rows.
    cur_ += key == keys::kUp ? -1 : 1;
    startCol_ = FieldCol();
    placeAt_ = 0;
  } else if (key == keys::kTab) {
    // Tab cycles through the buttons: with 3 buttons, 3 goes back to 1.
    selected_ = buttons_ > 0 ? selected_ % buttons_ + 1 : 1;
    DrawBar();
  } else if (key == keys::F(9)) {
    EndWithValues();
  } else if (key == keys::kAltW) {
    // The values are read from the screen before the window closes and its text is gone.
    ReadBack();
    CloseWindow();
    hidden_ = true;
    ShowStatusLine(ui_, "Press ALT-W to recall Data Entry Window");
  }
}

// The rows that hold two-character account codes, by form number.
bool FormRun::IsCodeRow(int r) const {
  switch (form_) {
    case 3:
      return r == 4;
    case 4:
      return r == Count() - 2;
    case 7:
      return r == 2 || r == 6;
    case 27:
      return true;
    case 33:
      return r >= 4;
    case 52:
      return r >= 2 && r <= 6;
    default:
      return false;
  }
}

void FormRun::RefuseCode(int r) {
  Colours typing = TypingColours(ui_.Roles());
  // The code is blanked and the current row set one above it, so a Down key dispatched after the
  // check lands on the code row again.
  ui_.Screen().Write(ScreenRow(r), FieldCol(), Repeat(' ', std::min(2, Width(r))), typing.fg, typing.bg);
  cur_ = r - 1;
}

void FormRun::CheckCode(int r) {
  const Settings& s = ui_.Roles();
  Colours typing = TypingColours(s);
  Colours entry = EntryColours(s);
  ScreenBuffer& scr = ui_.Screen();
  int row = ScreenRow(r);
  // The code is uppercased on the screen as well, so the value read back matches the code that was
  // checked.
  std::string code = Upper(scr.Text(row, FieldCol(), std::min(2, Width(r))));
  scr.Write(row, FieldCol(), code, typing.fg, typing.bg);

  bool reserved = IsReservedCode(code);
  bool found = true;
  std::string name = CodeName(ui_, code, found);
  // Reserved codes are always refused in forms 33 and 52; elsewhere they are refused only when
  // their name is all code-0 bytes or empty.
  if (reserved && (form_ == 33 || form_ == 52 || AllCodeZero(name))) {
    ui_.ErrorBeep();
    RefuseCode(r);
    return;
  }
  if (!found) {
    if (form_ == 3) {
      // On yes, the form ends with the screen values and CreateAccountRequested set, leaving the
      // creation to the caller.
      if (Confirm(ui_, "The Account '" + code + "' does not exist.  Create account?", "!", kCreateAccountForm)) {
        ui_.CreateAccountRequested = true;
        ReadBack();
        End();
      } else {
        BuildBar();
      }
    } else {
      ui_.ErrorBeep();
      ShowStatusLine(ui_, "The Account '" + code + "' does not exist.  Press F3 for a list of all accounts.");
      Pause(ui_, 3);
      BuildBar();
    }
    RefuseCode(r);
    return;
  }
  if (form_ == 3 || form_ == 4 || (form_ == 7 && r == 2)) {
    // The name goes on the row above only when that row's field starts with a blank.
    if (r > 1 && scr.Get(row - 1, FieldCol()).ch == ' ') scr.Write(row - 1, FieldCol(), Pad(name, 24), typing.fg, typing.bg);
  } else if (form_ == 33) {
    // The name goes three columns to the right of the code, in entry colours; form 52 cuts it to
    // 21 characters.
    scr.Write(row, FieldCol() + 3, Pad(name, 24), entry.fg, entry.bg);
  } else if (form_ == 52) {
    scr.Write(row, FieldCol() + 3, Pad(name.substr(0, std::min<size_t>(21, name.size())), 21), entry.fg, entry.bg);
  }
}

void FormRun::PutPickedCode(const std::string& code) {
  BuildBar();
  int target = 0;
  switch (form_) {
    case 3:
      target = 4;
      break;
    case 7:
      target = 2;
      break;
    case 4:
      target = Count() - 2;
      break;
    case 27:
    case 29:
    case 33:
    case 6:
      target = cur_;
      break;
    case kImportFileForm:  // the statement's entry account, above the date window
      target = Count() - 1;
      break;
    case kImportLineForm:  // an imported line's account
      target = Count();
      break;
    default:
      return;
  }
  if (!Editable(target)) return;
  Colours typing = TypingColours(ui_.Roles());
  // Form 6 takes the account's name, padded to the whole field, instead of its code.
  if (form_ == 6) {
    bool found = true;
    std::string name = CodeName(ui_, code, found);
    ui_.Screen().Write(ScreenRow(target), FieldCol(), Pad(name, static_cast<size_t>(Width(target))), typing.fg, typing.bg);
    return;
  }
  ui_.Screen().Write(ScreenRow(target), FieldCol(), Pad(code, static_cast<size_t>(std::min(2, Width(target)))), typing.fg,
                     typing.bg);
  if (IsCodeRow(target)) CheckCode(target);
}

void FormRun::SwapDirectionLabels() {
  if (Count() < 4) return;
  std::string& title = labels_[0];
  std::string& payee = labels_[3];
  // The character at the label's second column is 'S' only for " Source :", which tells which
  // label shows first.
  bool sourceFirst = ui_.Screen().Get(top_, left_ + 1).ch == 'S';
  SetColumns(title, 1, sourceFirst ? "Paid to :" : " Source :");
  SetColumns(payee, 1, sourceFirst ? " Source :" : "Paid to :");
  Colours entry = EntryColours(ui_.Roles());
  ui_.Screen().Write(ScreenRow(1), left_, title.substr(0, 9), entry.fg, entry.bg);
  ui_.Screen().Write(ScreenRow(4), left_, payee.substr(0, 9), entry.fg, entry.bg);
}

void FormRun::FillFromReminder(bool unpaidOnly) {
  const LedgerState& st = ui_.state;
  int count = std::min(st.ReminderCount, kMaxReminders);
  for (int k = reminderPos_; k <= count; ++k) {
    const std::string& line = st.Reminders[k];
    const std::string mask = ReadReminderLine(line).mask;
    // F6 skips reminders with no 'X' among the mask's first CurrentMonth characters; for month 3,
    // the first three are checked.
    if (unpaidOnly && mask.substr(0, static_cast<size_t>(std::clamp(st.CurrentMonth, 1, 12))).find('X') == std::string::npos)
      continue;
    ReadBack();
    auto put = [&](int r, const std::string& text) {
      if (Editable(r)) values_[static_cast<size_t>(r - 1)] = Pad(text, static_cast<size_t>(Width(r)));
    };
    const ReminderColumns reminder = ReadReminderLine(line);
    put(2, TrimLeft(reminder.amount));
    put(3, reminder.payee);
    put(4, reminder.code);
    // The next search starts after this reminder, or at 1 after the last one.
    reminderPos_ = k < count ? k + 1 : 1;
    Fill();
    return;
  }
  // No reminder was left: a notice beep, a status message, and the next search starts again at 1.
  ui_.NoticeBeep();
  reminderPos_ = 1;
  ShowStatusLine(ui_, "End of Payment list. . .");
  Pause(ui_, 1.5);
  BuildBar();
}

}  // namespace

// L1-L8 give columns 1-24 of the loan text, G0 a fixed name, and G1-G5 the group names; any other
// code is looked up as an account, with found set to false when there is none.
std::string CodeName(const Ui& ui, const std::string& code, bool& found) {
  const LedgerState& st = ui.state;
  found = true;
  if (code.size() == 2 && code[0] == 'L' && code[1] >= '1' && code[1] <= '8')
    return Columns(st.Loans[code[1] - '0'].LoanText, 1, 24);
  if (code == "G0") return "Group Entry ";
  if (code.size() == 2 && code[0] == 'G' && code[1] >= '1' && code[1] <= '5') return Pad(st.Groups[code[1] - '0'].GroupName, 24);
  const Account* account = AccountByCode(st, code);
  if (!account) {
    found = false;
    return "";
  }
  return Pad(account->Name, 24);
}

FieldKinds NumberRows(std::initializer_list<int> rows) {
  FieldKinds kinds;
  for (int r : rows) {
    if (r < 1) continue;
    // The list is just long enough for the highest row given; Kind treats rows beyond it as Text.
    // For example, {2,5} gives five entries with rows 2 and 5 set to Number; rows below 1 are
    // skipped.
    if (kinds.size() < static_cast<size_t>(r)) kinds.resize(static_cast<size_t>(r), FieldKind::Text);
    kinds[static_cast<size_t>(r - 1)] = FieldKind::Number;
  }
  return kinds;
}

std::string NotANumberMessage(const std::string& label, const std::string& value) {
  std::string name = Trim(label);
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  // Kept short enough for a one-line message window.
  if (name.size() > 36) name = TrimRight(name.substr(0, 36));
  std::string typed = Trim(value);
  // A value over 16 characters keeps its first 13 plus "...", 16 characters in all.
  if (typed.size() > 16) typed = typed.substr(0, 13) + "...";
  return name + ": \"" + typed + "\" is not a number.";
}

void RunForm(Ui& ui, std::vector<std::string>& labels, std::vector<std::string>& values, std::string& key,
             int formNumber, const FieldKinds& kinds, const FormExtras& extras) {
  FormRun(ui, labels, values, key, formNumber, kinds, extras).Run();
}

}  // namespace fin
