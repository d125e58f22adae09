#pragma once
// The form engine: every dialog of the program is a pop-up form run here.

#include <string>
#include <vector>

namespace fin {

class Ui;

// Runs one form. Row i of the window (from 1) shows labels[i-1]; a row whose
// value is not empty is an editable field exactly as wide as its value, the
// others are text lines. The form number picks the button bar, the status hint
// and the few keys particular to a form. On return `key` is the key that ended
// the form; after F9 or a form's own ending keys the values are the fields as
// they stand on the screen (same widths, nothing trimmed); after Esc or a menu
// key (ui.MenuKeyPressed set) they are exactly as passed. Labels of editable
// rows come back right-aligned to the longest of them. With four windows
// already open the form is refused: an error beep and Esc.
void RunForm(Ui& ui, std::vector<std::string>& labels, std::vector<std::string>& values, std::string& key,
             int formNumber);

// The name shown for a code in the code fields: an account's name, "Group Entry "
// for G0, a group's or loan's name. `found` is false for an unknown account code.
std::string CodeName(const Ui& ui, const std::string& code, bool& found);

}  // namespace fin
