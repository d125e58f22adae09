// The error handler end to end: missing program files, a printer command that
// fails and then prints on F9, disk failures retried or closing the data directory.

#include <cerrno>
#include <chrono>
#include <thread>
#include <filesystem>

#include <sys/stat.h>

#include "e2e/session.h"
#include "platform/printer_queue.h"
#include "support/faulty_file_system.h"

namespace fin {
namespace {

TEST(ErrorHandler, WithoutTheSettingsFileTheProgramStops) {
  Session s;
  std::filesystem::remove(s.home.File("FINORAMA.SET"));
  EXPECT_EQ(s.Run("<Alt-F>x"), 1);
  EXPECT_EQ(s.Row(1).substr(0, 40), "Files are missing.  Cannot run FINORAMA.");
  // Kept for standard error, where it outlives the full screen.
  EXPECT_EQ(s.app().EndMessage, "Files are missing.  Cannot run FINORAMA.");
  for (int r = 2; r <= 25; ++r) EXPECT_EQ(s.Row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(s.console.Screen().Get(1, 1).fg, 7);
  EXPECT_EQ(s.console.Screen().Get(1, 1).bg, 1);
}

TEST(ErrorHandler, WithoutTheDataFileListTheMainLoopRunsWithNoData) {
  Session s;
  std::filesystem::remove(s.home.File("DFILE.DAT"));
  s.Run("<Esc><Alt-T><Esc>");  // the message, then a data command
  EXPECT_TRUE(s.Saw("/DFILE.DAT was not found."));
  EXPECT_FALSE(s.Saw("Illegal function number"));
  EXPECT_FALSE(s.Saw("A data file was not found."));
  EXPECT_EQ(s.app().st.DataOpen, 0);
  EXPECT_TRUE(s.Saw("Help:No data file"));
  bool beeped = false;
  for (const auto& tone : s.h.Tones()) beeped = beeped || tone.first == 349;
  EXPECT_TRUE(beeped);
}

TEST(ErrorHandler, WithoutTheHelpFileTheRestOfStartUpIsSkipped) {
  Session s;
  s.MakeDataDirectory("y", "04-01-2026");
  std::filesystem::remove(s.home.File("FINORAMA.HLP"));
  s.Run("<Alt-F>");
  EXPECT_TRUE(s.Saw("/FINORAMA.HLP:"));
  EXPECT_TRUE(s.Saw("No such file or directory"));
  EXPECT_FALSE(s.Saw("Please ENTER todays date."));
  EXPECT_EQ(s.app().st.DataOpen, 0);
}

TEST(ErrorHandler, APrinterCommandThatFailsPrintsOnF9) {
  TempDir spool;
  std::string command = "test -e " + spool.File("ready") + " && cat > " + spool.File("out") + " || { touch " +
                        spool.File("ready") + "; exit 1; }";
  QueuePrinter printer(PrinterTarget{PrinterTarget::Command, "", command, ""});
  Session s;
  s.MakeDataDirectory("y", "04-01-2026");
  App& app = s.RunWithPrinter(printer, "<F9><Alt-F>P<F9><Wait 1><F9>");
  EXPECT_TRUE(s.Saw("Printer or device not responding."));
  std::string out = spool.Read("out");
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out.substr(0, 3), "\x1bt1");
  EXPECT_EQ(out.substr(out.size() - 3), "\f\r\n");
  EXPECT_EQ(app.st.DataOpen, 1);
}

TEST(ErrorHandler, ADiskErrorNotRetriedWhileSavingKeepsTheChangeUnsaved) {
  FaultyFileSystem fs;
  Session s(DateTime{2026, 4, 15, 10, 0, 0, 0}, &fs);
  s.MakeDataDirectory("y", "04-01-2026");
  fs.errnoValue = EIO;
  // Start-up's LAST.DAT takes two writes (journal, file); the name and
  // address's journal record is the third.
  fs.failWriteAt = 3;
  s.Run("<F9><Alt-O>NAnn<F9><Esc>");
  EXPECT_TRUE(s.SawInOrder({"Bad disk, or disk not ready.", "Not saved: PERSON.DAT"}));
  EXPECT_EQ(s.app().st.DataOpen, 1) << "open, so the change can still be saved";
  EXPECT_NE(s.data.Read("y/PERSON.DAT").substr(0, 3), "Ann");
  // The disk is back: Exit saves it.
  s.Continue("<Alt-F>x");
  EXPECT_EQ(s.data.Read("y/PERSON.DAT").substr(0, 3), "Ann");
  EXPECT_FALSE(s.data.Exists("y/FINORAMA.JNL"));
}

TEST(ErrorHandler, WorkThatCannotBeSavedIsKeptUntilItCanOrTheUserLetsItGo) {
  FaultyFileSystem fs;
  Session s(DateTime{2026, 4, 15, 10, 0, 0, 0}, &fs);
  s.MakeDataDirectory("y", "04-01-2026");
  s.Run("<F9>");
  fs.errnoValue = EROFS;
  fs.failAllWrites = true;
  // A payment of 44.44; its save fails and the retry is declined.
  s.Continue("<Alt-T>c44.44<Down>Bulbs<Down>ME<F9><Esc><Esc>");
  EXPECT_TRUE(s.SawInOrder({"Bad disk, or disk not ready.", "Not saved: AprBUD.DAT, AprDAY.DAT"}));
  EXPECT_NE(s.Row(4).find("44.44"), std::string::npos) << "still listed";
  EXPECT_EQ(s.app().st.DataOpen, 1);
  EXPECT_EQ(s.data.Read("y/AprDAY.DAT").find("Bulbs"), std::string::npos);

  // Exit while the disk still refuses: told what would be lost, the user stays.
  s.Continue("<Alt-F>x<Esc><Esc>");
  EXPECT_TRUE(s.Saw("These changes could not be saved and will be lost:"));
  EXPECT_FALSE(s.app().ExitRequested);

  // The disk is back: Exit saves the payment.
  fs.failAllWrites = false;
  s.Continue("<Alt-F>x");
  EXPECT_TRUE(s.app().ExitRequested);
  EXPECT_NE(s.data.Read("y/AprDAY.DAT").find("Bulbs"), std::string::npos);
}

TEST(ErrorHandler, AtExitTheUserMayLetUnsavedWorkGo) {
  FaultyFileSystem fs;
  Session s(DateTime{2026, 4, 15, 10, 0, 0, 0}, &fs);
  s.MakeDataDirectory("y", "04-01-2026");
  s.Run("<F9>");
  fs.errnoValue = ENOSPC;
  fs.failAllWrites = true;
  s.Continue("<Alt-T>c44.44<Down>Bulbs<Down>ME<F9><Esc><Esc><Alt-F>x<Esc><F9>");
  EXPECT_TRUE(s.app().ExitRequested);
  EXPECT_EQ(s.data.Read("y/AprDAY.DAT").find("Bulbs"), std::string::npos);
}

TEST(ErrorHandler, ADiskErrorNotRetriedWithNothingUnsavedClosesTheDataDirectory) {
  FaultyFileSystem fs;
  Session s(DateTime{2026, 4, 15, 10, 0, 0, 0}, &fs);
  s.MakeDataDirectory("y", "04-01-2026");
  fs.errnoValue = EIO;
  fs.failWriteAt = 2;  // start-up's LAST.DAT, written into its file after the journal
  s.Run("<F9><Esc><Alt-O>N<Esc>");
  EXPECT_EQ(s.app().st.DataOpen, 0);
  EXPECT_TRUE(s.SawInOrder({"Bad disk, or disk not ready.", "Help:No data file"})) << "data commands are refused now";
}

TEST(ErrorHandler, ADiskErrorRetriedWithF9Succeeds) {
  FaultyFileSystem fs;
  Session s(DateTime{2026, 4, 15, 10, 0, 0, 0}, &fs);
  s.MakeDataDirectory("y", "04-01-2026");
  fs.errnoValue = ENOSPC;
  fs.failWriteAt = 3;
  s.Run("<F9><Alt-O>NAnn<F9><F9>");
  EXPECT_TRUE(s.Saw("Bad disk, or disk not ready."));
  EXPECT_EQ(s.app().st.DataOpen, 1);
  EXPECT_EQ(s.data.Read("y/PERSON.DAT").substr(0, 3), "Ann");
}

TEST(ErrorHandler, OtherErrorsAreShownByTheirTextOrNumberAndTheProgramGoesOn) {
  struct Case {
    std::string text;
    std::string keys;  // after the failed command
    std::vector<std::string> shown;
  } cases[] = {
      {"", "", {"Illegal function number : 76"}},
      // A text too long for one row is shown in rows that fit the screen; a
      // word longer than a row is broken where the row ends.
      {"The folder " + std::string(90, 'd') + " was not found.", "<Esc>",
       {"│The folder ", "│" + std::string(70, 'd') + "│", "│" + std::string(20, 'd') + " was not found.",
        "<Esc=Continue>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Session s;
    s.MakeDataDirectory("y", "04-01-2026");
    s.app().commands[Command::TransactionList].run = [&](App&, const CommandArgs&) {
      throw AppError(err::kPathNotFound, c.text);
    };
    s.Run("<F9><Alt-R>T" + c.keys + "<Alt-F>x");
    for (const std::string& text : c.shown) EXPECT_TRUE(s.Saw(text)) << text << "\n" << s.Screens();
    EXPECT_EQ(s.Saw("Illegal function number"), c.text.empty());
    EXPECT_TRUE(s.Saw("Goodbye . . ."));
    EXPECT_EQ(s.app().st.DataOpen, 1);
  }
}

TEST(ErrorHandler, ADamagedLastDateOpensNoDataDirectory) {
  Session s;
  s.MakeDataDirectory("y", "04-01-2026");
  s.data.Write("y/LAST.DAT", "xx-yy-zzzz");
  s.Run("<Alt-F>");
  EXPECT_TRUE(s.Saw("LAST.DAT of " + s.data.File("y") + " does not hold a date"));
  EXPECT_EQ(s.app().st.DataOpen, 0);
  EXPECT_EQ(s.data.Read("y/LAST.DAT"), "xx-yy-zzzz");
}

// A FIFO in the place of a month's transaction file neither holds start-up
// nor is read: the message names it and the program goes on.
TEST(ErrorHandler, AMonthFileThatIsAFifoIsNamedAndStartUpGoesOn) {
  Session s;
  std::string dir = s.MakeDataDirectory("y", "04-01-2026");
  ASSERT_EQ(::mkfifo((dir + "/JanDAY.DAT").c_str(), 0600), 0);
  s.Run("<F9><Esc>");
  EXPECT_TRUE(s.Saw("JanDAY.DAT is not an ordinary file."));
}

// With no printer set up the retry message says how to set one; a disk that
// refuses a write says what failed and why.
TEST(ErrorHandler, RetryMessagesSayWhatFailedAndWhy) {
  {
    QueuePrinter printer{PrinterTarget{}};
    Session s;
    s.MakeDataDirectory("y", "04-01-2026");
    s.RunWithPrinter(printer, "<F9><Alt-F>P<F9><Esc>");
    EXPECT_TRUE(s.Saw("Printer or device not responding."));
    EXPECT_TRUE(s.Saw("No printer was found: install the lp command of CUPS, or set"));
    EXPECT_TRUE(s.Saw("pdf:DIRECTORY to save PDF"));
    EXPECT_TRUE(s.Saw("raw:NAME for an ESC/P printer."));
  }
  {
    FaultyFileSystem fs;
    Session s(DateTime{2026, 4, 15, 10, 0, 0, 0}, &fs);
    s.MakeDataDirectory("y", "04-01-2026");
    s.Run("<F9>");
    fs.errnoValue = EROFS;
    fs.failAllWrites = true;
    s.Continue("<Alt-O>NAnn<F9><Esc>");
    EXPECT_TRUE(s.Saw("Bad disk, or disk not ready."));
    EXPECT_TRUE(s.Saw("Cannot write: Read-only file system"));
  }
}

// A slow printer command does not hold the program: the user sees the job
// being sent and Esc stops the waiting; the command still prints all of it.
TEST(ErrorHandler, EscStopsWaitingForASlowPrinterCommandThatKeepsTheJob) {
  TempDir spool;
  QueuePrinter printer(PrinterTarget{PrinterTarget::Command, "", "sleep 2; cat > " + spool.File("out"), ""});
  Session s;
  s.MakeDataDirectory("y", "04-01-2026");
  auto start = std::chrono::steady_clock::now();
  s.RunWithPrinter(printer, "<F9><Alt-F>P<F9><Esc>");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  EXPECT_TRUE(s.Saw("Sending the job to the printer . . .  Press 'Esc' to stop waiting."));
  EXPECT_FALSE(s.Saw("Printer or device not responding."));
  std::string out;
  for (int i = 0; i < 100 && (out.size() < 3 || out.substr(out.size() - 3) != "\f\r\n"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    out = spool.Read("out");
  }
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out.substr(0, 3), "\x1bt1");
  EXPECT_EQ(out.substr(out.size() - 3), "\f\r\n");
}

}  // namespace
}  // namespace fin
