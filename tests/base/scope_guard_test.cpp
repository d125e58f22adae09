/*
 * Checks that ScopeGuard runs its action once when its scope ends, normally or through an
 * exception, and never after Dismiss.
 */
#include "base/scope_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fin {
namespace {

TEST(ScopeGuard, RunsWhenTheScopeEndsWellOrByAnExceptionUnlessDismissed) {
  int runs = 0;
  { ScopeGuard g([&] { ++runs; }); }
  EXPECT_EQ(runs, 1);
  try {
    ScopeGuard g([&] { ++runs; });
    throw std::runtime_error("step failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(runs, 2);
  {
    ScopeGuard g([&] { ++runs; });
    g.Dismiss();
  }
  // The dismissed guard added nothing, so the count is still 2.
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace fin
