#pragma once
// A headless machine, a ledger state, the interface kit and a data store on a
// fresh temporary data directory, for driving the print commands with key
// scripts and looking at the printer's bytes, the screen and the files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "ledger/save_account.h"
#include "platform/headless.h"
#include "store/data_copy.h"
#include "store/data_store.h"
#include "store/file_system.h"
#include "support/temp_dir.h"
#include "ui/colours.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {

// Keeps the screen whenever the test types <Ctrl-P> (the calculator key).
struct SnapshotTools : UiTools {
  std::vector<std::string> snapshots;
  HeadlessPlatform* h = nullptr;
  void ShowCalculator(Ui&) override { snapshots.push_back(h->ScreenText()); }
};

class PrintTest : public ::testing::Test {
 protected:
  PrintTest() : h(DateTime{2026, 4, 15, 10, 0, 0, 0}), ui(h.platform(), st, &tools), ds(st, dir.Path(), fs, ui) {
    tools.h = &h;
    SetDefaultColours(st.settings);
    st.DataPath = dir.Path();
    st.DataOpen = 1;
    st.CurrentMonth = st.WorkingMonth = 4;
    st.TodayDate = "04-15-2026";
    st.settings.ReturnAddressFlag = "Y";
    st.NameAndAddress[1] = Pad("Pat Smith", 24);
    st.NameAndAddress[2] = Pad("1 Elm Road", 24);
    st.NameAndAddress[3] = Pad("Shelbyville", 24);
    st.NameAndAddress[4] = Pad("", 24);
    DrawMainScreen(ui);
  }

  void Add(int type, const std::string& name, const std::string& code) {
    int t = type;
    SaveAccount(st, ds, SilentFeedback(), AccountChange::Add, t, name, code, 0, 0);
  }
  void AddEntry(const std::string& name, const std::string& street = "", const std::string& town = "") {
    ++st.MailingCount;
    st.MailingEntries[st.MailingCount][1] = Pad(name, 30);
    st.MailingEntries[st.MailingCount][2] = Pad(street, 30);
    st.MailingEntries[st.MailingCount][3] = Pad(town, 30);
    st.MailingEntries[st.MailingCount][4] = Pad("", 30);
  }
  // The mailing list as the data directory holds it.
  LedgerState StoredList() {
    LedgerState other;
    other.DataPath = dir.Path();
    other.DataOpen = 1;
    DataStore otherStore(other, dir.Path(), fs, SilentFeedback());
    otherStore.ReadDataSet(DataSet::Mlist);
    return other;
  }
  bool Snapped(const std::string& text) const {
    for (const std::string& s : tools.snapshots)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  void Type(const std::string& script) { h.Type(script); }

  TempDir dir;
  // The real files without waiting for the disk: the tests need no durability.
  struct QuickFileSystem : PosixFileSystem {
    void Sync(int) override {}
    void SyncDirectory(const std::string&) override {}
  } fs;
  HeadlessPlatform h;
  LedgerState st;
  SnapshotTools tools;
  Ui ui;
  DataStore ds;
  StepRunner once = RunOnce;
};

inline std::string Blanks(size_t n) { return std::string(n, ' '); }

}  // namespace fin
