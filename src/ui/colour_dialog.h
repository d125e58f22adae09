#pragma once
// The screen colours dialog: the sixteen text colours, one number per colour
// role, F1 to look at new colours on the live screen, F5 for the defaults.

#include <string>
#include <vector>

#include "model/ledger_state.h"

namespace fin {

class Ui;

// The dialog's rows 6-13 hold the roles in this order.
constexpr int kColourRoles = 8;
constexpr int kFirstColourRow = 6;

// The roles' numbers, in the dialog's order.
std::vector<int> ColourRoleValues(const Settings& s);

// The roles asked for by the dialog's values (rows 6-13), starting from the
// current ones: a number outside 0-15 keeps that role's current colour, and a
// foreground equal to its background (main screen, menu bar, entry windows)
// keeps both of that pair's current colours. `refusals` counts what was kept.
Settings ColoursFromValues(const Settings& current, const std::vector<std::string>& values, int& refusals);

// The form's labels and values for the current roles (13 rows).
void ColourDialogRows(const Settings& s, std::vector<std::string>& labels, std::vector<std::string>& values);

// F1 in the dialog: the roles become the values typed (what is refused keeps
// its colour, with an error beep each). F5: the defaults, in the roles and in
// the values. The form engine then redraws the main screen and the dialog.
void PreviewColourValues(Ui& ui, const std::vector<std::string>& values);
void DefaultColourValues(Ui& ui, std::vector<std::string>& values);

// Runs the dialog. F9 records the values (checked as F1 checks them); Esc and
// the menu keys leave the colours as they were when the dialog opened. Either
// way the main screen is drawn afresh in the colours that hold; the caller
// stores the settings.
void ColourDialog(Ui& ui);

}  // namespace fin
