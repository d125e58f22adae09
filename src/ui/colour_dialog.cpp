/*
 * Runs the screen colours dialog on top of the general form engine. The eight colour roles are
 * reached through pointers to Settings members in kRoles, so one index drives the label, the form
 * row (from kFirstColourRow on, after the four legend lines and a blank row) and the settings
 * field. ColoursFromValues turns the typed rows into a Settings value and counts what it refuses.
 * The preview and default functions write the roles into ui.state.settings, so the engine's redraw
 * shows them live. ColourDialog then keeps them, or restores the colours that held when it opened.
 */
#include "ui/colour_dialog.h"

#include <array>
#include <cmath>
#include <utility>

#include "base/money.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {

namespace {

// The order of kRoles must match kRoleLabels and the dialog rows; index i is row kFirstColourRow +
// i.
constexpr std::array<int Settings::*, kColourRoles> kRoles = {
    &Settings::MainBackground,    &Settings::MainForeground,     &Settings::MenuBarBackground,
    &Settings::MenuBarForeground, &Settings::MenuBarHighlight,   &Settings::MenuHelpBackground,
    &Settings::EntryBackground,   &Settings::EntryForeground};

const std::array<const char*, kColourRoles> kRoleLabels = {
    "  Main Screen Background :",         "  Main Screen Foreground :", "  Menu Bar Background :",
    "  Menu Bar Foreground :",            "  Menu Bar Highlight :",     "  Menu/Help Background :",
    "  Data Entry Window Background :",   "  Date Entry Window Foreground :"};

const std::array<const char*, 4> kLegend = {
    "0=Black   4=Red     8=Gray         12=Light Red",
    "1=Blue    5=Magenta 9=Light Blue   13=Light Magenta",
    "2=Green   6=Brown   10=Light Green 14=Light Yellow",
    "3=Cyan    7=White   11=Light Cyan  15=High Int White"};

// Foreground and background roles that must differ, or the text is unreadable.
constexpr std::array<std::pair<int Settings::*, int Settings::*>, 3> kPairs = {{
    {&Settings::MainForeground, &Settings::MainBackground},
    {&Settings::MenuBarForeground, &Settings::MenuBarBackground},
    {&Settings::EntryForeground, &Settings::EntryBackground},
}};

// Two characters wide and right-aligned, so colour 7 shows as " 7".
std::string ValueText(int colour) { return RightAlign(std::to_string(colour), 2); }

// Copies only the eight colour roles; every other settings field is left as it was.
void SetRoles(Settings& to, const Settings& from) {
  for (int Settings::*role : kRoles) to.*role = from.*role;
}

}  // namespace

std::vector<int> ColourRoleValues(const Settings& s) {
  std::vector<int> v;
  for (int Settings::*role : kRoles) v.push_back(s.*role);
  return v;
}

Settings ColoursFromValues(const Settings& current, const std::vector<std::string>& values, int& refusals) {
  refusals = 0;
  Settings next = current;
  for (int i = 0; i < kColourRoles; ++i) {
    // Role i sits at zero-based index kFirstColourRow - 1 + i, that is indices 5 to 12.
    size_t row = static_cast<size_t>(kFirstColourRow - 1 + i);
    // A missing row counts as -1 and is refused. A typed value is rounded, so "3.4" gives 3.
    double v = row < values.size() ? std::nearbyint(ParseNumber(values[row])) : -1;
    if (std::isfinite(v) && v >= 0 && v <= 15) {
      next.*kRoles[static_cast<size_t>(i)] = static_cast<int>(v);
    } else {
      ++refusals;
    }
  }
  // The pair check runs after the per-role step, so a clash reverts both members of a pair even if
  // both were accepted. Typing 1 for the main foreground and 1 for its background gives one
  // refusal and keeps both old colours.
  for (const auto& [fg, bg] : kPairs) {
    if (next.*fg != next.*bg) continue;
    next.*fg = current.*fg;
    next.*bg = current.*bg;
    ++refusals;
  }
  return next;
}

void ColourDialogRows(const Settings& s, std::vector<std::string>& labels, std::vector<std::string>& values) {
  labels.assign(kLegend.begin(), kLegend.end());
  labels.emplace_back();
  values.assign(labels.size(), std::string());
  for (int i = 0; i < kColourRoles; ++i) {
    labels.emplace_back(kRoleLabels[static_cast<size_t>(i)]);
    values.push_back(ValueText(s.*kRoles[static_cast<size_t>(i)]));
  }
}

void PreviewColourValues(Ui& ui, const std::vector<std::string>& values) {
  int refusals = 0;
  Settings next = ColoursFromValues(ui.state.settings, values, refusals);
  // One beep for each refusal; the accepted roles then go into the live settings.
  for (int i = 0; i < refusals; ++i) ui.ErrorBeep();
  SetRoles(ui.state.settings, next);
}

void DefaultColourValues(Ui& ui, std::vector<std::string>& values) {
  Settings defaults = ui.state.settings;
  SetDefaultColours(defaults);
  SetRoles(ui.state.settings, defaults);
  // Sized so that every role row exists, even in a shorter vector.
  values.resize(static_cast<size_t>(kFirstColourRow - 1 + kColourRoles));
  for (int i = 0; i < kColourRoles; ++i)
    values[static_cast<size_t>(kFirstColourRow - 1 + i)] = ValueText(defaults.*kRoles[static_cast<size_t>(i)]);
}

void ColourDialog(Ui& ui) {
  // Kept so that Esc or a menu key can undo any colours previewed with F1 or F5.
  const Settings atOpen = ui.state.settings;
  std::vector<std::string> labels, values;
  ColourDialogRows(atOpen, labels, values);
  std::string key;
  RunForm(ui, labels, values, key, kColourForm, FieldKinds(values.size(), FieldKind::Number));
  if (key == keys::F(9) && ui.MenuKeyPressed == MenuExit::None) {
    // Recorded as typed, but never a number that is no colour nor an
    // unreadable pair: those keep the colours that hold now.
    PreviewColourValues(ui, values);
  } else {
    SetRoles(ui.state.settings, atOpen);
  }
  // The main screen in the colours that hold; a menu key pressed in the
  // dialog still opens its menu.
  MenuExit menuKey = ui.MenuKeyPressed;
  std::string menuKeyText = ui.MenuKeyText;
  DrawMainScreen(ui);
  ui.MenuKeyPressed = menuKey;
  ui.MenuKeyText = menuKeyText;
}

}  // namespace fin
