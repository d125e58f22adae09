#pragma once
// Checks against another program (hledger reads the exported journal) run
// where that program is installed. Elsewhere they are skipped, unless
// FINORAMA_REQUIRE_OTHER_PROGRAMS is set, as CI sets it: there a missing
// program fails the test, so that a check never passes by not running.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace fin {

inline bool ProgramInstalled(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool OtherProgramsRequired() { return std::getenv("FINORAMA_REQUIRE_OTHER_PROGRAMS") != nullptr; }

}  // namespace fin

// In a test body: skip (or, where required, fail) when `name` is not installed.
#define REQUIRE_OTHER_PROGRAM(name)                                          \
  do {                                                                       \
    if (!::fin::ProgramInstalled(name)) {                                    \
      if (::fin::OtherProgramsRequired()) FAIL() << name << " is not installed"; \
      GTEST_SKIP() << name << " is not installed";                           \
    }                                                                        \
  } while (false)
