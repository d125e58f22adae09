#pragma once
// A headless machine, a ledger state, the interface kit and a data store on a
// fresh temporary data directory, for driving the ledger's commands with key
// scripts and looking at the screen, the tones and the files afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "ledger/month_accounts.h"
#include "ledger/save_account.h"
#include "ledger/transaction_text.h"
#include "model/accounts.h"
#include "platform/headless.h"
#include "store/data_store.h"
#include "store/file_system.h"
#include "support/temp_dir.h"
#include "ui/colours.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {

// Records what the commands say on the status line and in alerts, and the
// screen whenever the test types <Ctrl-P> (the calculator key).
struct RecordingTools : UiTools {
  std::vector<std::string> snapshots;
  std::vector<int> helpShown;
  HeadlessPlatform* h = nullptr;
  void ShowCalculator(Ui&) override { snapshots.push_back(h->ScreenText()); }
  void ShowHelp(Ui&, int helpNumber, int) override { helpShown.push_back(helpNumber); }
};

class RecordingUi : public Ui {
 public:
  using Ui::Ui;
  std::vector<std::string> statusLines, alerts;
  void ShowStatusLine(std::string_view text) override {
    statusLines.emplace_back(text);
    Ui::ShowStatusLine(text);
  }
  void Alert(std::string_view message, int formNumber) override {
    alerts.emplace_back(message);
    Ui::Alert(message, formNumber);
  }
};

inline std::string Rep(char c, int n) { return std::string(static_cast<size_t>(n), c); }

class LedgerTest : public ::testing::Test {
 protected:
  explicit LedgerTest(int currentMonth = 12, int day = 5)
      : h(DateTime{2026, currentMonth, day, 10, 0, 0, 0}), ui(h.platform(), st, &tools), ds(st, dir.Path(), fs, ui) {
    tools.h = &h;
    SetDefaultColours(st.settings);
    st.DataPath = dir.Path();
    st.DataOpen = 1;
    st.CurrentMonth = st.WorkingMonth = currentMonth;
    st.TodayDate = Two(currentMonth) + "-" + Two(day) + "-2026";
    DrawMainScreen(ui);
  }

  static std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

  void Add(int type, const std::string& name, const std::string& code, double yearToDate = 0, double budget = 0) {
    int t = type;
    SaveAccount(st, ds, SilentFeedback(), AccountChange::Add, t, name, code, yearToDate, budget);
  }

  // An account of the working month's table.
  const Account& Acc(const std::string& code) {
    AccountRef ref = FindAccount(st, code);
    EXPECT_TRUE(ref.IsAccount()) << code;
    return st.Accounts[ref.type][ref.slot];
  }

  // Month m's account or transactions as its files hold them, read into a separate state.
  LedgerState MonthFiles(int month) {
    LedgerState other;
    other.DataPath = dir.Path();
    other.DataOpen = 1;
    other.CurrentMonth = st.CurrentMonth;
    other.WorkingMonth = month;
    DataStore otherStore(other, dir.Path(), fs, SilentFeedback());
    otherStore.ReadDataSet(DataSet::Accounts);
    otherStore.ReadDataSet(DataSet::Trn);
    return other;
  }
  static const Account* In(const LedgerState& s, const std::string& code) {
    return AccountByCode(s, code);
  }

  void Type(const std::string& script) { h.Type(script); }

  // Sets the year-to-date figure of an account in month m's file.
  void ChangeYtd(const std::string& code, int month, double value) {
    ChangeMonthAccounts(st, ds, month, [&](LedgerState& s) {
      AccountRef ref = FindAccount(s, code);
      s.Accounts[ref.type][ref.slot].YearToDate = value;
      return true;
    });
  }

  // A complete transaction text.
  static std::string Text(const std::string& day, const std::string& from, const std::string& to,
                          const std::string& memo, double amount, int column, int direction, int bankFlag) {
    std::string t = TransactionHead(" ", " ", day, from, to, "    ", memo);
    CompleteTransactionText(t, amount, column, direction, bankFlag);
    return t;
  }

  TempDir dir;
  PosixFileSystem fs;
  HeadlessPlatform h;
  LedgerState st;
  RecordingTools tools;
  RecordingUi ui;
  DataStore ds;
};

}  // namespace fin
