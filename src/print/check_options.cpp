/*
 * Runs the check options form until it is left or its values are stored; the three settings are
 * written only once both codes pass the account check.
 */
#include "print/check_options.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "ui/form.h"
#include "ui/prompts.h"

namespace fin {

namespace {

// Two blanks, or the code of an account.
bool KnownCode(const LedgerState& st, const std::string& code) {
  // Two blanks stand for no account.
  if (code == "  ") return true;
  // A found account whose code is reserved is still refused.
  return FindAccount(st, code).IsAccount() && !IsReservedCode(code);
}

}  // namespace

void CheckOptions(Ui& ui, DataStore& ds, const StepRunner& retry) {
  Settings& s = ui.state.settings;
  for (;;) {
    std::vector<std::string> labels{"Print Return Address on Envelopes (Y/N) :",
                                    "           Main Checking Account code :",
                                    "            Print Checks Account code :"};
    // These are rebuilt from the settings on each pass, so after a refused code the form shows the
    // stored values again, not what was typed.
    std::vector<std::string> values{Pad(s.ReturnAddressFlag, 1), Pad(s.MainCheckingCode, 2),
                                    Pad(s.CheckAccountCode, 2)};
    std::string key;
    RunForm(ui, labels, values, key, kCheckOptionsForm);
    if (key != keys::F(9) || ui.MenuKeyPressed != MenuExit::None) return;

    const std::string mainCode = Upper(values[1]);
    const std::string checkCode = Upper(values[2]);
    bool refused = false;
    // Only the first unknown code is told.
    for (const std::string& code : {mainCode, checkCode}) {
      if (KnownCode(ui.state, code)) continue;
      Confirm(ui, "The code '" + code + "' does not exist!", "!", kMessageForm);
      if (ui.MenuKeyPressed != MenuExit::None) return;
      refused = true;
      break;
    }
    if (refused) continue;

    // Any answer but Y is stored as N.
    s.ReturnAddressFlag = Upper(values[0]) == "Y" ? "Y" : "N";
    s.MainCheckingCode = mainCode;
    s.CheckAccountCode = checkCode;
    retry([&] { ds.StoreDataSet(DataSet::Settings); });
    return;
  }
}

}  // namespace fin
