/*
 * Checks how a printer setting becomes a PrinterTarget and how QueuePrinter delivers jobs. Bytes
 * from Write are held until Close ends the job, and are then appended to a file, piped to a
 * command, handed to lp as PDF or raw bytes, or written as PDF files. Failures surface as an
 * AppError of class Device, whose code CodeOf returns. Each fixture test gets a fresh temporary
 * directory; FakeLpTest also puts a script named lp first on PATH that logs its arguments and
 * input, and it saves and restores PATH and FINORAMA_PRINTER.
 */
#include "platform/printer_queue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/error.h"
#include "support/run_command.h"

namespace fin {
namespace {

namespace fs = std::filesystem;

// Error output is discarded so only the tool's standard output is compared.
std::string RunCommandText(const std::string& command) { return RunCommand(command + " 2>/dev/null"); }

class PrinterQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name give each run and each test its own directory; remove_all first
    // clears anything left from a crashed run.
    dir_ = fs::temp_directory_path() / ("finorama-printer-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Returns 0 when nothing is thrown; any AppError must be of class Device, and other exceptions
  // pass through to fail the test.
  int CodeOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const AppError& e) {
      EXPECT_EQ(e.Class(), ErrorClass::Device) << e.what();
      return e.Code();
    }
    return 0;
  }
  fs::path dir_;
};

TEST(ChoosePrinter, SettingsAndDefaults) {
  struct Case {
    const char* setting;
    const char* lp;
    PrinterTarget::Kind kind;
    const char* detail;
    bool raw = false;
    bool directory = false;
  } cases[] = {
      {nullptr, "/usr/bin/lp", PrinterTarget::Lp, ""},
      {"  ", "/usr/bin/lp", PrinterTarget::Lp, ""},
      {nullptr, "", PrinterTarget::None, ""},
      {"|lpr -P office", "", PrinterTarget::Command, "lpr -P office"},
      {"|  ", "/usr/bin/lp", PrinterTarget::None, ""},
      {"file:/tmp/out.prn", "", PrinterTarget::File, "/tmp/out.prn"},
      {"file:", "", PrinterTarget::None, ""},
      {"office", "/usr/bin/lp", PrinterTarget::Lp, "office"},
      {"office", "", PrinterTarget::None, ""},
      {"raw:", "/usr/bin/lp", PrinterTarget::Lp, "", true},
      {"raw: office ", "/usr/bin/lp", PrinterTarget::Lp, "office", true},
      {"raw:office", "", PrinterTarget::None, "", true},
      {"pdf:/home/pat/Printed.PDF", "", PrinterTarget::Pdf, "/home/pat/Printed.PDF"},
      {"pdf: /home/pat/printed/", "", PrinterTarget::Pdf, "/home/pat/printed", false, true},
      {"pdf:.pdf", "", PrinterTarget::Pdf, ".pdf", false, true},
      {"pdf:", "/usr/bin/lp", PrinterTarget::None, ""},
  };
  // Cases: an unset or blank setting uses lp if it was found, else None; '|' marks a command and
  // ':'-prefixed kinds are trimmed; an empty command, file, or pdf target is None even with lp
  // present; a plain name or a "raw:" name is an lp destination only when lp exists; and a pdf
  // path ending in '/' or consisting only of ".pdf" is a directory, with the slash removed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    PrinterTarget t = ChoosePrinter(c.setting, c.lp);
    EXPECT_EQ(t.kind, c.kind);
    // The detail sits in a different field for each kind.
    std::string detail = t.kind == PrinterTarget::Command                                   ? t.command
                         : t.kind == PrinterTarget::File || t.kind == PrinterTarget::Pdf ? t.path
                                                                                          : t.destination;
    EXPECT_EQ(detail, c.detail);
    EXPECT_EQ(t.raw, c.raw);
    EXPECT_EQ(t.directory, c.directory);
  }
}

TEST_F(PrinterQueueTest, FileJobsAreAppendedWhenTheJobEnds) {
  fs::path out = dir_ / "lpt1.prn";
  QueuePrinter p(ChoosePrinter(("file:" + out.string()).c_str(), ""));
  p.Write("\x1bt1");
  p.Write("line\r\n");
  // The file is not touched until Close ends the job.
  EXPECT_FALSE(fs::exists(out)) << "held until the job ends";
  p.Close();
  p.Write("\x0c\r\n");
  p.Close();
  // Closing with nothing written adds nothing, so the file holds exactly the two jobs in order.
  p.Close();  // an empty job prints nothing
  EXPECT_EQ(Read(out), "\x1bt1line\r\n\x0c\r\n");
}

TEST_F(PrinterQueueTest, NoPrinterDoesNotRespond) {
  QueuePrinter p(ChoosePrinter(nullptr, ""));
  // Without a printer, Write fails with a timeout, but a Close with nothing held does not throw.
  EXPECT_EQ(CodeOf([&] { p.Write("x"); }), err::kDeviceTimeout);
  EXPECT_EQ(CodeOf([&] { p.Close(); }), 0);
}

TEST_F(PrinterQueueTest, UnwritableFileIsADeviceFault) {
  QueuePrinter p(ChoosePrinter(("file:" + (dir_ / "missing" / "x.prn").string()).c_str(), ""));
  // Write only buffers; the missing parent directory is found when Close opens the file.
  p.Write("x");
  EXPECT_EQ(CodeOf([&] { p.Close(); }), err::kDeviceFault);
}

TEST_F(PrinterQueueTest, FailingCommandIsRetriedWholeOrGivenUp) {
  fs::path out = dir_ / "printed";
  fs::path flag = dir_ / "ready";
  // Fails until the flag file exists, then prints (the printer came back on line).
  std::string cmd = "|test -e '" + flag.string() + "' && cat >> '" + out.string() + "'";
  QueuePrinter p(ChoosePrinter(cmd.c_str(), ""));
  p.Write("page one\r\n");
  EXPECT_EQ(CodeOf([&] { p.Close(); }), err::kDeviceFault);
  std::ofstream(flag).put('x');
  // A Close with no new Write resends the held job whole.
  EXPECT_EQ(CodeOf([&] { p.Close(); }), 0) << "retry sends the same job";
  EXPECT_EQ(Read(out), "page one\r\n");

  // A job given up after a failure is not sent with the next one.
  fs::remove(flag);
  p.Write("lost\r\n");
  EXPECT_EQ(CodeOf([&] { p.Close(); }), err::kDeviceFault);
  std::ofstream(flag).put('x');
  // Writing after a failed Close starts a new job and drops the failed one, so "lost" never
  // reaches the output.
  p.Write("next\r\n");
  p.Close();
  EXPECT_EQ(Read(out), "page one\r\nnext\r\n");
}

TEST_F(PrinterQueueTest, CommandThatStopsReadingIsAFaultNotACrash) {
  QueuePrinter p(ChoosePrinter("|exit 0", ""));
  // One MiB is more than a pipe buffers, and the command exits without reading; the expected code
  // shows the queue reports the broken pipe as a device fault while the test process keeps
  // running.
  p.Write(std::string(1 << 20, 'x'));  // more than a pipe holds
  EXPECT_EQ(CodeOf([&] { p.Close(); }), err::kDeviceFault);
}

// A stand-in for lp on the PATH that records its arguments and its input.
class FakeLpTest : public PrinterQueueTest {
 protected:
  void SetUp() override {
    PrinterQueueTest::SetUp();
    std::ofstream s(dir_ / "lp");
    // The script writes its arguments each followed by '|' with '>', then appends its input, so
    // each run replaces the log and Read(Log()) shows only the latest job.
    s << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << Log().string() << "'\ncat >> '" << Log().string() << "'\n";
    s.close();
    // owner_all includes the execute bit, which the shell needs to run the script.
    fs::permissions(dir_ / "lp", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    const char* setting = std::getenv("FINORAMA_PRINTER");
    hadSetting_ = setting != nullptr;
    if (setting) oldSetting_ = setting;
    ::unsetenv("FINORAMA_PRINTER");
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    if (hadSetting_) ::setenv("FINORAMA_PRINTER", oldSetting_.c_str(), 1);
    PrinterQueueTest::TearDown();
  }
  fs::path Log() const { return dir_ / "lp.log"; }
  std::string oldPath_, oldSetting_;
  bool hadSetting_ = false;
};

TEST_F(FakeLpTest, UnsetTheDefaultQueueGetsThePdfPages) {
  // The default constructor takes the setting from the environment when a job is sent: the same p
  // goes to the office destination after the variable changes.
  QueuePrinter p;
  p.StartJob(JobKind::Check);
  p.Write("\r\n\r\n1043   04-15-26          JOHN Q PUBLIC\r\n");
  p.Close();
  std::string log = Read(Log());
  // lp gets -s, a title naming the job kind, and the PDF document format, followed directly by the
  // PDF bytes.
  const std::string args = "-s|-t|FINORAMA check|-o|document-format=application/pdf|";
  ASSERT_EQ(log.substr(0, args.size()), args) << log;
  EXPECT_EQ(log.substr(args.size(), 5), "%PDF-");
  fs::path pdf = dir_ / "job.pdf";
  std::ofstream(pdf, std::ios::binary) << log.substr(args.size());
  std::string text = RunCommandText("pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_NE(text.find("JOHN Q PUBLIC"), std::string::npos) << text;
  EXPECT_NE(RunCommandText("pdfinfo '" + pdf.string() + "'").find("612 x 792 pts (letter)"), std::string::npos);

  // A printer's name is lp's destination; the next job is a report again.
  ::setenv("FINORAMA_PRINTER", "office", 1);
  p.Write("x\r\n");
  p.Close();
  // The job after Close, started without StartJob, is titled report, so a job's kind lasts for one
  // job; a named printer adds -d before the PDF.
  EXPECT_EQ(Read(Log()).substr(0, 71),
            "-s|-t|FINORAMA report|-o|document-format=application/pdf|-d|office|%PDF");
}

TEST_F(FakeLpTest, RawSendsTheBytesAsTheyAreWithoutAShell) {
  ::setenv("FINORAMA_PRINTER", "raw:office; rm -rf /", 1);
  QueuePrinter p;
  p.Write("\x1bt1report\r\n");
  p.Close();
  // Raw jobs replace the PDF options with -o raw and pass the bytes through unchanged.
  EXPECT_EQ(Read(Log()), "-s|-o|raw|-d|office; rm -rf /|\x1bt1report\r\n");
  ::setenv("FINORAMA_PRINTER", "raw:", 1);
  const std::string image("\x1bL\x02\x00\xff\xff\r\n\f", 9);
  p.Write(image);
  p.Close();
  // An empty name after "raw:" sends no -d, leaving lp's default queue.
  EXPECT_EQ(Read(Log()), "-s|-o|raw|" + image);
}

TEST_F(PrinterQueueTest, PdfDirectoryGetsANewFileForEveryJob) {
  const std::string setting = "pdf:" + dir_.string() + "/";
  QueuePrinter p(ChoosePrinter(setting.c_str(), ""));
  // Files are numbered per kind, and the label kind writes files named labels.
  for (JobKind kind : {JobKind::Report, JobKind::Report, JobKind::Envelope, JobKind::Label, JobKind::Label}) {
    p.StartJob(kind);
    p.Write("ANN\r\n\r\n\r\n\r\n\r\n\r\n");
    p.Close();
  }
  // The second envelope file is not checked; the kinds are numbered apart, so the first envelope
  // is 001.
  for (const char* name : {"report-001.pdf", "report-002.pdf", "envelope-001.pdf", "labels-001.pdf"})
    EXPECT_EQ(Read(dir_ / name).substr(0, 5), "%PDF-") << name;
  // Each label goes to the next place on the sheet: the second one right of the first.
  std::string first = RunCommandText("pdftotext -bbox '" + (dir_ / "labels-001.pdf").string() + "' -");
  std::string second = RunCommandText("pdftotext -bbox '" + (dir_ / "labels-002.pdf").string() + "' -");
  // The first label's text starts at 18 points and the second's at 216, one label position (198
  // points) to the right, so the sheet position carries over from one job to the next.
  EXPECT_NE(first.find("xMin=\"18.0"), std::string::npos) << first;
  EXPECT_NE(second.find("xMin=\"216.0"), std::string::npos) << second;

  // PdfDirectory gives the directory for a directory setting or a PDF file's parent, and an empty
  // string for any non-pdf setting.
  EXPECT_EQ(PdfDirectory(setting.c_str()), dir_.string());
  EXPECT_EQ(PdfDirectory(("pdf:" + dir_.string() + "/out.pdf").c_str()), dir_.string());
  EXPECT_EQ(PdfDirectory("office"), "");
}

TEST_F(PrinterQueueTest, PdfFileIsReplacedByEachJob) {
  fs::path out = dir_ / "out.pdf";
  QueuePrinter p(ChoosePrinter(("pdf:" + out.string()).c_str(), ""));
  p.Write("FIRST\r\n");
  p.Close();
  p.Write("SECOND\r\n");
  p.Close();
  std::string text = RunCommandText("pdftotext '" + out.string() + "' -");
  // Each job replaces the file instead of appending, and no .part file is left beside it.
  EXPECT_EQ(text.find("FIRST"), std::string::npos);
  EXPECT_NE(text.find("SECOND"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "out.pdf.part"));

  QueuePrinter missing(ChoosePrinter(("pdf:" + (dir_ / "no" / "dir").string()).c_str(), ""));
  missing.Write("x");
  // A missing directory is reported as a device fault at Close.
  EXPECT_EQ(CodeOf([&] { missing.Close(); }), err::kDeviceFault);
}

TEST(FindProgram, SearchesThePath) {
  // An empty result means the program was not found on PATH.
  EXPECT_FALSE(FindProgram("sh").empty());
  EXPECT_TRUE(FindProgram("no-such-program-finorama").empty());
}

}  // namespace
}  // namespace fin
