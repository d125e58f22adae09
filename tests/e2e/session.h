#pragma once
// End-to-end sessions: the whole program on the headless machine, with a
// program directory made from the shipped files and data directories in a
// temporary place. A session types a key script and runs the program until
// the script ends (or "Exit"); the test then looks at the screen, at every
// screen the program showed on the way, and at the files.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/dates.h"
#include "base/feedback.h"
#include "ledger/save_account.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "shell/app.h"
#include "store/data_store.h"
#include "support/temp_dir.h"

namespace fin {

// A console that keeps each screen it is asked to show, as a terminal shows
// it: a flush of some rows leaves the others as they were.
class RecordingConsole : public Console {
 public:
  std::vector<std::string> screens;
  void Flush() override {
    shown_ = screen_;
    Record();
  }
  void FlushRows(int first, int last) override {
    for (int r = first; r <= last; ++r)
      for (int c = 1; c <= kScreenCols; ++c) shown_.Set(r, c, screen_.Get(r, c));
    Record();
  }
  std::string Row(int r) const { return Cp437ToUtf8(screen_.Text(r)); }
  int Rows() const { return screen_.Rows(); }
  // The window the screen is shown in takes `rows` rows.
  void SetWindow(int rows) { SetWindowRows(rows); }

 private:
  void Record() {
    std::string s;
    for (int r = 1; r <= shown_.Rows(); ++r) s += Cp437ToUtf8(shown_.Text(r)) + "\n";
    if (screens.empty() || screens.back() != s) screens.push_back(std::move(s));
  }
  ScreenBuffer shown_;
};

struct StartAccount {
  int type;
  std::string name;
  std::string code;
  double balance = 0;
  double budget = 0;  // monthly, of an Income or Expense account
};

class Session {
 public:
  explicit Session(DateTime start = DateTime{2026, 4, 15, 10, 0, 0, 0}, FileSystem* fs = nullptr)
      : h(start),
        platform{console, h.platform().keyboard, h.platform().mouse, h.platform().clock, h.platform().speaker,
                 h.platform().printer},
        fs_(fs) {
    h.OnResize([this](int rows, int) { console.SetWindow(rows); });
    Ship();
  }

  // The shipped program files, as a fresh installation has them.
  void Ship() {
    for (const auto& e : std::filesystem::directory_iterator(std::string(FINORAMA_SOURCE_DIR) + "/share"))
      if (e.path().filename().string()[0] != '.')
        std::filesystem::copy_file(e.path(), home.File(e.path().filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // The data-file list naming `path`.
  void NameDataDirectory(const std::string& path) { home.Write("DFILE.DAT", "\"" + path + "\"\r\n\"\"\r\n"); }

  // A data directory `name` under the data place, last used on `lastDate`,
  // with the accounts given (the default: the three starting accounts), named
  // in the data-file list.
  std::string MakeDataDirectory(const std::string& name, const std::string& lastDate,
                                std::vector<StartAccount> accounts = {}) {
    if (accounts.empty())
      accounts = {{5, "Checking Account", "CH", 500}, {1, "Misc Income", "MI"}, {2, "Misc Expense", "ME"}};
    std::string dir = data.File(name);
    std::filesystem::create_directories(dir);
    LedgerState st;
    st.DataPath = dir;
    st.WorkingMonth = st.CurrentMonth = SplitDate(lastDate).month;
    DataStore ds(st, home.Path(), files, SilentFeedback());
    for (const StartAccount& a : accounts) {
      int type = a.type;
      SaveAccount(st, ds, SilentFeedback(), AccountChange::Add, type, a.name, a.code, a.balance, a.budget);
    }
    data.Write(name + "/LAST.DAT", lastDate);
    NameDataDirectory(dir);
    return dir;
  }

  App& app() {
    if (!app_) {
      app_ = std::make_unique<App>(platform, home.Path(), fs_ ? fs_ : &files);
      app_->reportDir = home.Path();
    }
    return *app_;
  }

  // Types the script and runs the program: its exit status, or -1 when the
  // script ended first.
  int Run(const std::string& script) {
    h.Type(script);
    try {
      return app().Run();
    } catch (const ScriptEnded&) {
      return -1;
    }
  }

  // Runs a program of its own as Run does, but printing to `printer` (a real
  // queue) instead of the headless one; the program, for what it holds after.
  App& RunWithPrinter(Printer& printer, const std::string& script) {
    printerPlatform_ = std::make_unique<Platform>(Platform{console, h.platform().keyboard, h.platform().mouse,
                                                           h.platform().clock, h.platform().speaker, printer});
    printerApp_ = std::make_unique<App>(*printerPlatform_, home.Path());
    h.Type(script);
    try {
      printerApp_->Run();
    } catch (const ScriptEnded&) {
    }
    return *printerApp_;
  }

  // Types more keys and runs the main loop on from where the program stands.
  void Continue(const std::string& script) {
    h.Type(script);
    try {
      app().MainLoop();
    } catch (const ScriptEnded&) {
    }
  }

  std::string Row(int r) const { return console.Row(r); }
  // Whether any screen shown had `text` somewhere.
  bool Saw(const std::string& text) const {
    for (const std::string& s : console.screens)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  // Whether the screens shown had each of `texts` in this order: each on the
  // screen where the one before it was seen or on a later one. The failure
  // names the first text not seen in its place.
  ::testing::AssertionResult SawInOrder(const std::vector<std::string>& texts) const {
    size_t screen = 0;
    for (const std::string& text : texts) {
      while (screen < console.screens.size() && console.screens[screen].find(text) == std::string::npos) ++screen;
      if (screen == console.screens.size())
        return ::testing::AssertionFailure() << "\"" << text << "\" was not seen after the texts before it";
    }
    return ::testing::AssertionSuccess();
  }
  // How many of the screens shown had `text`.
  int CountSaw(const std::string& text) const {
    int n = 0;
    for (const std::string& s : console.screens)
      if (s.find(text) != std::string::npos) ++n;
    return n;
  }
  std::string Screens() const {
    std::string all;
    for (const std::string& s : console.screens) all += s + "----\n";
    return all;
  }

  TempDir home;
  TempDir data;
  // The real files without waiting for the disk: the tests need no durability.
  struct QuickFileSystem : PosixFileSystem {
    void Sync(int) override {}
    void SyncDirectory(const std::string&) override {}
  } files;
  HeadlessPlatform h;
  RecordingConsole console;
  Platform platform;

 private:
  FileSystem* fs_;
  std::unique_ptr<App> app_;
  std::unique_ptr<Platform> printerPlatform_;
  std::unique_ptr<App> printerApp_;
};

}  // namespace fin
