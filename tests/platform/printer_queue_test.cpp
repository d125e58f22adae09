#include "platform/printer_queue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/error.h"

namespace fin {
namespace {

namespace fs = std::filesystem;

class PrinterQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  };
  for (const Case& c : cases) {
    PrinterTarget t = ChoosePrinter(c.setting, c.lp);
    EXPECT_EQ(t.kind, c.kind) << (c.setting ? c.setting : "(unset)");
    std::string detail = t.kind == PrinterTarget::Command ? t.command
                         : t.kind == PrinterTarget::File  ? t.path
                                                          : t.destination;
    EXPECT_EQ(detail, c.detail) << (c.setting ? c.setting : "(unset)");
  }
}

TEST_F(PrinterQueueTest, FileJobsAreAppendedWhenTheJobEnds) {
  fs::path out = dir_ / "lpt1.prn";
  QueuePrinter p(ChoosePrinter(("file:" + out.string()).c_str(), ""));
  p.Write("\x1bt1");
  p.Write("line\r\n");
  EXPECT_FALSE(fs::exists(out)) << "held until the job ends";
  p.Close();
  p.Write("\x0c\r\n");
  p.Close();
  p.Close();  // an empty job prints nothing
  EXPECT_EQ(Read(out), "\x1bt1line\r\n\x0c\r\n");
}

TEST_F(PrinterQueueTest, NoPrinterDoesNotRespond) {
  QueuePrinter p(ChoosePrinter(nullptr, ""));
  EXPECT_EQ(CodeOf([&] { p.Write("x"); }), err::kDeviceTimeout);
  EXPECT_EQ(CodeOf([&] { p.Close(); }), 0);
}

TEST_F(PrinterQueueTest, UnwritableFileIsADeviceFault) {
  QueuePrinter p(ChoosePrinter(("file:" + (dir_ / "missing" / "x.prn").string()).c_str(), ""));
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
  EXPECT_EQ(CodeOf([&] { p.Close(); }), 0) << "retry sends the same job";
  EXPECT_EQ(Read(out), "page one\r\n");

  // A job given up after a failure is not sent with the next one.
  fs::remove(flag);
  p.Write("lost\r\n");
  EXPECT_EQ(CodeOf([&] { p.Close(); }), err::kDeviceFault);
  std::ofstream(flag).put('x');
  p.Write("next\r\n");
  p.Close();
  EXPECT_EQ(Read(out), "page one\r\nnext\r\n");
}

TEST_F(PrinterQueueTest, CommandThatStopsReadingIsAFaultNotACrash) {
  QueuePrinter p(ChoosePrinter("|exit 0", ""));
  p.Write(std::string(1 << 20, 'x'));  // more than a pipe holds
  EXPECT_EQ(CodeOf([&] { p.Close(); }), err::kDeviceFault);
}

TEST_F(PrinterQueueTest, LpIsRunWithoutAShellAndGetsTheRawBytes) {
  // A stand-in for lp that records its arguments and its input.
  fs::path lp = dir_ / "lp";
  fs::path log = dir_ / "lp.log";
  {
    std::ofstream s(lp);
    s << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << log.string() << "'\ncat >> '" << log.string() << "'\n";
  }
  fs::permissions(lp, fs::perms::owner_all);
  QueuePrinter p(ChoosePrinter("office; rm -rf /", lp.string()));
  p.Write("\x1bt1report\r\n");
  p.Close();
  EXPECT_EQ(Read(log), "-s|-o|raw|-d|office; rm -rf /|\x1bt1report\r\n");
}

TEST(FindProgram, SearchesThePath) {
  EXPECT_FALSE(FindProgram("sh").empty());
  EXPECT_TRUE(FindProgram("no-such-program-finorama").empty());
}

}  // namespace
}  // namespace fin
