// The program directory `make run` starts the program in (scripts/program_home.sh):
// the shipped files are copied only where missing, never over the user's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

std::string Shipped(const std::string& name) {
  std::ifstream in(std::string(FINORAMA_SOURCE_DIR) + "/share/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the script with a stand-in for the program that makes a "demo" year
// by writing its LAST.DAT and counts its calls.
std::string PrepareHome(const TempDir& home, const TempDir& tools) {
  tools.Write("finorama", "#!/bin/sh\n[ \"$1\" = demo ] && mkdir -p \"$2\" && echo 04-01-2026 > \"$2/LAST.DAT\"\n"
                          "echo run >> \"" + tools.File("calls") + "\"\n");
  std::filesystem::permissions(tools.File("finorama"), std::filesystem::perms::owner_all);
  return RunCommand("bash " + std::string(FINORAMA_SOURCE_DIR) + "/scripts/program_home.sh " + home.Path() + " " +
                    tools.File("finorama") + " 2>&1; echo status $?");
}

TEST(MakeRun, TheUsersOwnProgramFilesAreNeverOverwritten) {
  TempDir home, tools;
  home.Write("TAX.TBL", "my own tax table\r\n");
  home.Write("FINORAMA.HLP", "my own help\r\n");
  home.Write("DFILE.DAT", "\"/srv/my-data\"\r\n\"\"\r\n");
  EXPECT_EQ(PrepareHome(home, tools), "status 0\n");
  EXPECT_EQ(home.Read("TAX.TBL"), "my own tax table\r\n");
  EXPECT_EQ(home.Read("FINORAMA.HLP"), "my own help\r\n");
  EXPECT_EQ(home.Read("DFILE.DAT"), "\"/srv/my-data\"\r\n\"\"\r\n");
  // The missing settings file is copied; no demo year is made for a user who names data.
  EXPECT_EQ(home.Read("FINORAMA.SET"), Shipped("FINORAMA.SET"));
  EXPECT_FALSE(home.Exists("demo"));
  EXPECT_FALSE(tools.Exists("calls"));
}

TEST(MakeRun, AFirstRunGetsTheShippedFilesAndADemoYearOnce) {
  TempDir home, tools;
  EXPECT_EQ(PrepareHome(home, tools), "status 0\n");
  for (const char* name : {"FINORAMA.SET", "FINORAMA.HLP", "TAX.TBL"}) EXPECT_EQ(home.Read(name), Shipped(name)) << name;
  EXPECT_EQ(home.Read("DFILE.DAT"), "\"" + home.File("demo") + "\"\r\n\"\"\r\n");
  EXPECT_EQ(home.Read("demo/LAST.DAT"), "04-01-2026\n");
  // The next start changes nothing the user has since changed.
  home.Write("FINORAMA.HLP", "edited\r\n");
  EXPECT_EQ(PrepareHome(home, tools), "status 0\n");
  EXPECT_EQ(home.Read("FINORAMA.HLP"), "edited\r\n");
  EXPECT_EQ(tools.Read("calls"), "run\n");
}

}  // namespace
}  // namespace fin
