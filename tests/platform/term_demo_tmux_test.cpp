// End to end on a real terminal: the terminal demo runs in a detached tmux
// session of 80x25, keys go in with `tmux send-keys`, the screen comes back
// with `tmux capture-pane`. Skipped where tmux is not installed.

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/printer_queue.h"
#include "support/run_command.h"

namespace fin {
namespace {

namespace fs = std::filesystem;

std::string Run(const std::string& command) { return RunCommand(command); }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The column (from 1) where `needle` starts in a UTF-8 line, or 0.
int ColumnOf(const std::string& line, const std::string& needle) {
  size_t at = line.find(needle);
  if (at == std::string::npos) return 0;
  int col = 1;
  for (size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
  return col;
}

class TmuxSession {
 public:
  TmuxSession() {
    std::string id = std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    socket_ = "finorama-test-" + id;
    dir_ = fs::temp_directory_path() / ("finorama-tmux-" + id);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::string terminal = Run("infocmp tmux-256color >/dev/null 2>&1 && echo yes") == "yes\n" ? "tmux-256color" : "screen";
    std::ofstream(dir_ / "tmux.conf") << "set -g default-terminal " << terminal
                                      << "\nset -g status off\nset -g escape-time 0\n";
  }
  ~TmuxSession() {
    // Only the session this test made, on its own server socket.
    Tmux("kill-session -t demo 2>/dev/null");
    fs::remove_all(dir_);
  }
  const fs::path& Dir() const { return dir_; }

  // Starts `command` in the session, noting the terminal modes before and after it and its exit status.
  void Start(const std::string& command) {
    std::string d = dir_.string();
    std::string script = "stty -g > " + d + "/before; sh -c 'echo $$ > " + d + "/pid; exec " + command +
                         "'; echo $? > " + d + "/status; stty -g > " + d + "/after; echo SHELL-BACK; sleep 600";
    std::ofstream(dir_ / "run.sh") << script << "\n";
    Tmux("-f " + d + "/tmux.conf new-session -d -s demo -x 80 -y 25 \"env LANG=C.UTF-8 sh " + d + "/run.sh\"");
  }
  std::string Tmux(const std::string& args) { return Run("tmux -L " + socket_ + " " + args); }
  void Send(const std::string& keys) { Tmux("send-keys -t demo " + keys); }
  std::vector<std::string> Screen() {
    std::vector<std::string> rows;
    std::istringstream in(Tmux("capture-pane -p -t demo"));
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    rows.resize(25);
    return rows;
  }
  // Waits (up to 10 seconds) until `ok` holds for the screen.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& ok) {
    for (int i = 0; i < 200; ++i) {
      if (ok(Screen())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool WaitForFile(const std::string& name) {
    for (int i = 0; i < 200; ++i) {
      if (fs::exists(dir_ / name) && !ReadFile(dir_ / name).empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::string File(const std::string& name) { return ReadFile(dir_ / name); }

 private:
  std::string socket_;
  fs::path dir_;
};

std::string DemoPath() { return (fs::path(FINORAMA_BINARY).parent_path() / "term_demo").string(); }

bool HasMenuBar(const std::vector<std::string>& s) { return s[0].find("File  Transactions  Reports") != std::string::npos; }

TEST(TermDemoInTmux, MenuBoxAndTypedTextWhereTheyBelongThenTheTerminalIsGivenBack) {
  if (FindProgram("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux;
  std::ofstream(tmux.Dir() / "keys") << "Ann<Alt-F>";
  tmux.Start(DemoPath() + " --keys " + (tmux.Dir() / "keys").string());
  ASSERT_TRUE(tmux.WaitFor(HasMenuBar)) << tmux.Tmux("capture-pane -p -t demo");

  // The replayed keys are in the field, then the real keyboard takes over.
  ASSERT_TRUE(tmux.WaitFor([](const auto& s) { return s[10].find("Name : Ann ") != std::string::npos; }));
  EXPECT_NE(tmux.Screen()[24].find("Last key: <Alt-F>"), std::string::npos);
  tmux.Send("-l 'e Lee'");
  ASSERT_TRUE(tmux.WaitFor([](const auto& s) { return s[10].find("Name : Anne Lee") != std::string::npos; }));

  std::vector<std::string> s = tmux.Screen();
  EXPECT_EQ(ColumnOf(s[0], "File"), 2);
  EXPECT_EQ(ColumnOf(s[0], "Help"), 57);
  EXPECT_EQ(ColumnOf(s[7], "╔"), 20);
  EXPECT_EQ(ColumnOf(s[7], "╗"), 60);
  EXPECT_EQ(ColumnOf(s[13], "╚"), 20);
  EXPECT_EQ(ColumnOf(s[10], "║"), 20);
  EXPECT_EQ(ColumnOf(s[10], "Anne Lee"), 30);
  EXPECT_EQ(ColumnOf(s[12], "√"), 49) << "code page 437 251, the check mark";

  // Keys through the terminal's own sequences, shown by name on the status line.
  struct Sent {
    const char* tmuxKey;
    const char* name;
  } sent[] = {{"F10", "<F10>"},     {"C-NPage", "<Ctrl-PgDn>"}, {"C-PPage", "<Ctrl-PgUp>"}, {"M-t", "<Alt-T>"},
              {"Home", "<Home>"},   {"DC", "<Del>"},            {"C-c", "<Ctrl-C>"},       {"C-p", "<Ctrl-P>"},
              {"BSpace", "<Backspace>"}};
  for (const Sent& k : sent) {
    tmux.Send(k.tmuxKey);
    std::string want = std::string("Last key: ") + k.name;
    EXPECT_TRUE(tmux.WaitFor([&](const auto& scr) { return scr[24].find(want) != std::string::npos; })) << k.name;
  }

  tmux.Send("Escape");
  ASSERT_TRUE(tmux.WaitForFile("status"));
  ASSERT_TRUE(tmux.WaitForFile("after"));  // written just after the status
  EXPECT_EQ(tmux.File("status"), "0\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before")) << "terminal modes as they were";
  ASSERT_TRUE(tmux.WaitFor([](const auto& scr) {
    for (const auto& row : scr)
      if (row.find("SHELL-BACK") != std::string::npos) return true;
    return false;
  }));
  for (const auto& row : tmux.Screen()) EXPECT_EQ(row.find("Transactions"), std::string::npos) << "screen given back";
}

TEST(TermDemoInTmux, KilledProgramGivesTheTerminalBack) {
  if (FindProgram("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  for (int sig : {SIGTERM, SIGSEGV}) {
    SCOPED_TRACE(sig);
    TmuxSession tmux;
    tmux.Start(DemoPath());
    ASSERT_TRUE(tmux.WaitFor(HasMenuBar));
    ASSERT_TRUE(tmux.WaitForFile("pid"));
    pid_t pid = static_cast<pid_t>(std::stol(tmux.File("pid")));
    ASSERT_GT(pid, 1);
    ASSERT_EQ(kill(pid, sig), 0);  // the demo this test started
    ASSERT_TRUE(tmux.WaitForFile("status"));
    ASSERT_TRUE(tmux.WaitForFile("after"));  // written just after the status
    EXPECT_EQ(std::stoi(tmux.File("status")), 128 + sig);
    EXPECT_EQ(tmux.File("after"), tmux.File("before"));
    ASSERT_TRUE(tmux.WaitFor([](const auto& scr) {
      for (const auto& row : scr)
        if (row.find("SHELL-BACK") != std::string::npos) return true;
      return false;
    }));
    for (const auto& row : tmux.Screen()) EXPECT_EQ(row.find("Transactions"), std::string::npos);
  }
}

}  // namespace
}  // namespace fin
