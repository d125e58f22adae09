#pragma once
// The form engine: every dialog of the program is a pop-up form run here.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "ui/line_editor.h"

namespace fin {

class Ui;

// The kind of each row of a form, in the order of its values; rows past the
// end of the list are text.
using FieldKinds = std::vector<FieldKind>;
// Rows (from 1) that are number fields; the others are text.
FieldKinds NumberRows(std::initializer_list<int> rows);

// A list a field can be filled from: `key` (pressed in any field of the form)
// shows it over the form and `pick`, given the field's text as it stands,
// answers the text to put in row `row`, or empty when nothing was chosen.
struct FieldList {
  int row = 0;
  std::string key;
  std::function<std::string(const std::string& typed)> pick;
};

// What a form may add to its fields beyond their kinds.
struct FormExtras {
  // Fields that hold more than they show: row (from 1) -> the characters on
  // the screen. The field's value, as wide as its capacity, scrolls within
  // them as the user types and moves the cursor (Home and End go to the
  // text's first and last places), and comes back whole.
  std::map<int, int> shownWidths;
  std::vector<FieldList> lists;
};

// Runs one form. Row i of the window (from 1) shows labels[i-1]; a row whose
// value is not empty is an editable field exactly as wide as its value, the
// others are text lines. The form number picks the button bar, the status hint
// and the few keys particular to a form. On return `key` is the key that ended
// the form; after F9 or a form's own ending keys the values are the fields as
// they stand on the screen (same widths, nothing trimmed); after Esc or a menu
// key (ui.MenuKeyPressed set) they are exactly as passed. Labels of editable
// rows come back right-aligned to the longest of them. With four windows
// already open the form is refused: an error beep and Esc.
//
// Number fields (`kinds`) are edited as numbers (typing replaces the old
// value), and the form does not end with values that hand over a number
// field holding no number (ParseFieldNumber): an alert names the field by its
// label, and the form goes on with the typed values and the cursor on it. So
// every value of a number field a caller gets is a number.
//
// `extras` makes fields narrower on the screen than their values, and adds
// lists to fill a field from; the values come back as described above.
void RunForm(Ui& ui, std::vector<std::string>& labels, std::vector<std::string>& values, std::string& key,
             int formNumber, const FieldKinds& kinds = {}, const FormExtras& extras = {});

// The alert for a number field that holds no number: its label without the
// colon, and what it holds.
std::string NotANumberMessage(const std::string& label, const std::string& value);

// The name shown for a code in the code fields: an account's name, "Group Entry "
// for G0, a group's or loan's name. `found` is false for an unknown account code.
std::string CodeName(const Ui& ui, const std::string& code, bool& found);

}  // namespace fin
