/*
 * Lets the user set up one of five transaction groups: a name and up to kGroupItems two-character
 * account codes. GroupSetup first asks for the group number in a one-row form, then runs a form
 * with a heading, a rule line, the name and one line per code. The group in st.Groups is changed
 * only when F9 ends that form, and GroupsChanged then marks the groups for the next store of
 * changed data.
 */
#include "ledger/group_setup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/money.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "ui/form.h"

namespace fin {

namespace {

// The group number (1-5) typed in the one-row form; 0 when the user cancelled.
int AskGroupNumber(Ui& ui) {
  // Starts blank and keeps what was typed across runs of the form, so a refused answer is shown
  // again.
  std::string answer = " ";
  for (;;) {
    std::vector<std::string> labels{"Enter Group number :"};
    std::vector<std::string> values{answer};
    std::string key;
    RunForm(ui, labels, values, key, kGroupNumberForm);
    if (ui.MenuKeyPressed != MenuExit::None || key == keys::kEsc) return 0;
    answer = values[0];
    // Keys other than F9 and Esc show the form again; only F9 submits.
    if (key != keys::F(9)) continue;
    const std::string t = Trim(answer);
    // Exactly one digit 1-5 after trimming: " 3" gives 3, while "6" or "12" beeps and asks again.
    if (t.size() == 1 && t[0] >= '1' && t[0] <= '5') return t[0] - '0';
    ui.ErrorBeep();
  }
}

}  // namespace

void GroupSetup(Ui& ui, DataStore&) {
  LedgerState& st = ui.state;
  if (st.DataOpen != 1) {
    ui.Tools().ShowHelp(ui, 20, 0);
    return;
  }
  const int number = AskGroupNumber(ui);
  if (number == 0) return;
  Group& group = st.Groups[number];
  std::string name = Pad(group.GroupName, 24);
  std::replace(name.begin(), name.end(), '\0', ' ');
  // A group never set up holds NULs: shown, and left, as blank codes.
  std::string codes = Pad(group.GroupCodes, 2 * kGroupItems);
  std::replace(codes.begin(), codes.end(), '\0', ' ');

  std::vector<std::string> labels{"          Transaction Group" + NumberText(static_cast<long long>(number)),
                                  std::string(39, '\xC4'), "Group Name :"};
  // The two empty values stand for the heading and rule lines, so the name is values[2] and code i
  // is values[i + 2].
  std::vector<std::string> values{"", "", name};
  for (int i = 1; i <= kGroupItems; ++i) {
    labels.push_back("Code" + NumberText(static_cast<long long>(i)) + " :");
    values.push_back(codes.substr(static_cast<size_t>(2 * (i - 1)), 2));
  }
  std::string key;
  for (;;) {
    RunForm(ui, labels, values, key, kGroupCodesForm);
    if (ui.MenuKeyPressed != MenuExit::None || key == keys::kEsc) return;
    if (key == keys::F(9)) break;
  }

  // A blank name is stored as 24 NULs, the same as a group never set up.
  group.GroupName = Trim(values[2]).empty() ? std::string(24, '\0') : Pad(values[2], 24);
  std::string joined;
  for (int i = 1; i <= kGroupItems; ++i) {
    const std::string code = Upper(Pad(values[static_cast<size_t>(i + 2)], 2));
    // Blank codes are dropped and the rest moved up: "GR", blank, "re" are stored as "GRRE"
    // followed by blanks.
    if (code != "  ") joined += code;
  }
  group.GroupCodes = Pad(joined, 2 * kGroupItems);
  st.GroupsChanged = true;
}

}  // namespace fin
