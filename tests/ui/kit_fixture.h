#pragma once
// A fresh headless machine, ledger state and interface kit for each test, with
// the default colours, a data path and today's date.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "model/ledger_state.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "ui/colours.h"
#include "ui/ui.h"

namespace fin {

// Hooks for the pop-ups opened from a field, run by the test.
struct ScriptedTools : UiTools {
  std::function<void(Ui&)> calendar, calculator;
  std::vector<int> helpAsked;
  void ShowCalendar(Ui& ui) override {
    if (calendar) calendar(ui);
  }
  void ShowCalculator(Ui& ui) override {
    if (calculator) calculator(ui);
  }
  void ShowHelp(Ui&, int helpNumber, int fromField) override { helpAsked.push_back(helpNumber * 10 + fromField); }
};

using ScreenCells = std::vector<Cell>;

class KitTest : public ::testing::Test {
 protected:
  KitTest() : ui(h.platform(), st, &tools) {
    SetDefaultColours(st.settings);
    st.TodayDate = "12-12-2026";
    st.CurrentMonth = 12;
    st.WorkingMonth = 12;
    st.DataPath = "c:\\fin";
  }

  ScreenCells Cells() { return h.platform().console.Screen().Cells(); }
  std::string Bytes(int row) const { return h.RowBytes(row); }
  void AddAccount(int type, const std::string& code, const std::string& name) {
    int slot = ++st.AccountCount[type];
    st.Accounts[type][slot].Code = code;
    st.Accounts[type][slot].Name = name + std::string(24 - name.size(), ' ');
  }

  HeadlessPlatform h;
  LedgerState st;
  ScriptedTools tools;
  Ui ui;
};

inline std::string Rep(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// Row `base` with `text` put in from column `col` (code page 437 bytes).
inline std::string Over(std::string base, int col, const std::string& text) {
  base.replace(static_cast<size_t>(col - 1), text.size(), text);
  return base;
}

}  // namespace fin
