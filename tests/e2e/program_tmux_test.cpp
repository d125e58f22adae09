// The real program on a real terminal: a fresh program directory, the
// first-run dialog, a data directory created, and exit. Skipped without tmux.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/printer_queue.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

namespace fs = std::filesystem;

std::string Run(const std::string& command) { return RunCommand(command); }

// Drives a tmux server of its own in which the program runs on an 80 by 25 pane. Each test creates
// one, calls Start once, then alternates Send and WaitFor; the exit status lands in `dir_`/status,
// which the tests poll for.
class Tmux {
 public:
  // The socket name carries the process id so that test processes running at once each talk to
  // their own server. In the config, the hidden status bar leaves all 25 rows to the program, and
  // an escape-time of 0 passes a lone Escape at once instead of holding it for a following key
  // sequence.
  explicit Tmux(const std::string& dir) : socket_("finorama-program-" + std::to_string(getpid())), dir_(dir) {
    std::ofstream(dir_ + "/tmux.conf") << "set -g status off\nset -g escape-time 0\n";
  }
  // Errors are discarded so that a session that has already gone ends the test quietly.
  ~Tmux() { Cmd("kill-session -t prog 2>/dev/null"); }
  std::string Cmd(const std::string& args) { return Run("tmux -L " + socket_ + " " + args); }
  void Start(const std::string& command) {
    // After the program, its exit code is written to the status file, and the 600-second sleep
    // keeps the pane open so its last screen can still be captured once the program has ended.
    std::ofstream(dir_ + "/run.sh") << command << "; echo $? > " << dir_ << "/status; sleep 600\n";
    // The config is passed on the same command that starts the server and the session; 80 by 25 is
    // the screen size the program draws.
    Cmd("-f " + dir_ + "/tmux.conf new-session -d -s prog -x 80 -y 25 \"env LANG=C.UTF-8 TERM=screen sh " + dir_ +
        "/run.sh\"");
  }
  // `keys` is either a tmux key name such as "F9", "Escape" or "M-f", or "-l" followed by text
  // typed as it is; the line goes through a shell, hence the quotes around 'Ann Lee'.
  void Send(const std::string& keys) { Cmd("send-keys -t prog " + keys); }
  std::string Screen() { return Cmd("capture-pane -p -t prog"); }
  // Polls the visible pane up to 200 times, 50 ms apart: at least 10 seconds before it gives up,
  // so that the ASSERT can print the screen.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string socket_;
  std::string dir_;
};

TEST(ProgramInTmux, FirstRunCreatesADataDirectoryAndExits) {
  if (FindProgram("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  TempDir home;
  // The program directory gets the four files copied from share/; the data directory is not among
  // them, so the program starts with the first-run dialog.
  for (const char* f : {"FINORAMA.SET", "DFILE.DAT", "FINORAMA.HLP", "TAX.TBL"})
    fs::copy_file(std::string(FINORAMA_SOURCE_DIR) + "/share/" + f, home.File(f));
  TempDir work;
  TempDir user;  // the user's home directory
  Tmux tmux(work.Path());
  tmux.Start("HOME=" + user.Path() + " FINORAMA_HOME=" + home.Path() + " " + FINORAMA_BINARY);
  ASSERT_TRUE(tmux.WaitFor("A data file was not found.")) << tmux.Screen();
  tmux.Send("F9");
  ASSERT_TRUE(tmux.WaitFor("Enter New data file path name :")) << tmux.Screen();
  tmux.Send("-l year2026");
  tmux.Send("F9");
  // A relative name is a directory in the user's home, shown in full.
  ASSERT_TRUE(tmux.WaitFor("Do you wish to create the directory '" + user.File("year2026") + "' ?"))
      << tmux.Screen();
  tmux.Send("F9");
  ASSERT_TRUE(tmux.WaitFor("Opening Balance :")) << tmux.Screen();
  tmux.Send("-l 250.00");
  tmux.Send("F9");
  ASSERT_TRUE(tmux.WaitFor("Your Data file has been successfully created!")) << tmux.Screen();
  tmux.Send("Escape");
  ASSERT_TRUE(tmux.WaitFor("Please Enter your Name and Address")) << tmux.Screen();
  tmux.Send("-l 'Ann Lee'");
  tmux.Send("F9");
  ASSERT_TRUE(tmux.WaitFor("Ann Lee")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("Checking Account Balance : 250.00")) << tmux.Screen();
  tmux.Send("F9");
  ASSERT_TRUE(tmux.WaitFor("Hold down the ALT key")) << tmux.Screen();
  tmux.Send("M-f");
  ASSERT_TRUE(tmux.WaitFor("Send to file...")) << tmux.Screen();
  tmux.Send("x");
  // The same 10-second wait as WaitFor, this time for the status file that run.sh writes once the
  // program has returned.
  for (int i = 0; i < 200 && !fs::exists(work.File("status")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(work.File("status")));
  EXPECT_EQ(work.Read("status"), "0\n");
  // The relative name "year2026" was created under HOME and not under FINORAMA_HOME, and DFILE.DAT
  // names it as the data directory to open next time.
  EXPECT_EQ(user.Read("year2026/LAST.DAT").size(), 10u);
  EXPECT_FALSE(home.Exists("year2026"));
  EXPECT_NE(home.Read("DFILE.DAT").find("year2026\""), std::string::npos);
}

// The message that stops the program is still on the terminal after it ended.
TEST(ProgramInTmux, WithoutTheSettingsFileTheMessageOutlivesTheProgram) {
  if (FindProgram("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  TempDir home;
  // FINORAMA.SET is left out, so the program stops with a message and exit code 1.
  for (const char* f : {"DFILE.DAT", "FINORAMA.HLP", "TAX.TBL"})
    fs::copy_file(std::string(FINORAMA_SOURCE_DIR) + "/share/" + f, home.File(f));
  TempDir work;
  Tmux tmux(work.Path());
  // Started in the program directory itself, which is then used as it is.
  tmux.Start("cd " + home.Path() + " && FINORAMA_HOME=" + home.Path() + " " + FINORAMA_BINARY);
  for (int i = 0; i < 200 && !fs::exists(work.File("status")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(work.File("status")));
  EXPECT_EQ(work.Read("status"), "1\n");
  // Checked after the status file exists: the message is read from the pane while run.sh sleeps.
  EXPECT_TRUE(tmux.WaitFor("Files are missing.  Cannot run FINORAMA.")) << tmux.Screen();
}

// "Import statement..." on a real terminal: the review list shows the
// statement's lines with their accounts and F9 records them.
TEST(ProgramInTmux, AStatementIsReviewedAndRecorded) {
  if (FindProgram("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  TempDir home;
  for (const char* f : {"FINORAMA.SET", "FINORAMA.HLP", "TAX.TBL"})
    fs::copy_file(std::string(FINORAMA_SOURCE_DIR) + "/share/" + f, home.File(f));
  TempDir work;
  // The demo year is dated by the clock; the statement's line by it too.
  RunCommand(std::string(FINORAMA_BINARY) + " demo " + work.File("year"));
  home.Write("DFILE.DAT", "\"" + work.File("year") + "\"\r\n\"\"\r\n");
  std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  char date[16];
  // Today's local date as YYYYMMDD, for example 2026-04-15 gives "20260415", so the statement line
  // falls in the demo year's current month. The modulo keeps each field within its width, at most
  // 8 characters in a 16-byte buffer.
  std::snprintf(date, sizeof date, "%04d%02d%02d", (today.tm_year + 1900) % 10000, (today.tm_mon + 1) % 100,
                today.tm_mday % 100);
  // An OFX 1.02 SGML statement with a single debit of -20.00 to "Supermarket" posted today, whose
  // FITID is T1.
  work.Write("st.ofx",
             "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
             "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
             "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD"
             "<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>"
             "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>" + std::string(date) +
             "<TRNAMT>-20.00<FITID>T1<NAME>Supermarket</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>"
             "</BANKMSGSRSV1></OFX>\r\n");
  Tmux tmux(work.Path());
  tmux.Start("HOME=" + work.Path() + " FINORAMA_HOME=" + home.Path() + " " + FINORAMA_BINARY);
  ASSERT_TRUE(tmux.WaitFor("Please ENTER todays date.")) << tmux.Screen();
  tmux.Send("F9");
  ASSERT_TRUE(tmux.WaitFor("Hold down the ALT key")) << tmux.Screen();
  tmux.Send("M-f");
  ASSERT_TRUE(tmux.WaitFor("Import statement...")) << tmux.Screen();
  tmux.Send("i");
  ASSERT_TRUE(tmux.WaitFor("Account code :")) << tmux.Screen();
  // The statement path goes in the first field and the account code CH in the next.
  tmux.Send("-l " + work.File("st.ofx"));
  tmux.Send("Down");
  tmux.Send("-l CH");
  tmux.Send("F9");
  ASSERT_TRUE(tmux.WaitFor("F9=RECORD Esc=Cancel")) << tmux.Screen();
  // F1: the line's account typed in its form.
  tmux.Send("F1");
  ASSERT_TRUE(tmux.WaitFor("Statement line:")) << tmux.Screen();
  tmux.Send("Down");
  tmux.Send("-l GR");
  tmux.Send("F9");
  ASSERT_TRUE(tmux.WaitFor("Supermarket                   -20.00  GR Groceries")) << tmux.Screen();
  tmux.Send("F9");
  ASSERT_TRUE(tmux.WaitFor("1 line recorded")) << tmux.Screen();
  tmux.Send("Escape");
  ASSERT_TRUE(tmux.WaitFor("CH GR      Supermarket")) << tmux.Screen();
  tmux.Send("M-f");
  ASSERT_TRUE(tmux.WaitFor("Send to file...")) << tmux.Screen();
  tmux.Send("x");
  for (int i = 0; i < 200 && !fs::exists(work.File("status")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(work.Read("status"), "0\n");
  // IMPORT.DAT records the imported line with its account and FITID, tab-separated.
  EXPECT_NE(work.Read("year/IMPORT.DAT").find("TXN\tCH\tT1\t"), std::string::npos);
}

}  // namespace
}  // namespace fin
