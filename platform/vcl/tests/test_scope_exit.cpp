// The scope exit runs its clean-up once, when its scope is left by the end,
// a return or an exception.
#include <vcl/ScopeExit.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

enum class Leave { End, Return, Raise };

// Counts the clean-ups run by the time the scope is left as asked, and
// whether one had run before that.
int LeaveScope(Leave how, bool& ranEarly) {
  int runs = 0;
  try {
    [&] {
      const TScopeExit clean([&] { ++runs; });
      if (how == Leave::Return) return;
      if (how == Leave::Raise) throw std::runtime_error("step failed");
      ranEarly = runs != 0;
    }();
  } catch (const std::runtime_error&) {
  }
  return runs;
}

TEST(ScopeExit, TheCleanUpRunsOnceHoweverTheScopeIsLeft) {
  for (Leave how : {Leave::End, Leave::Return, Leave::Raise}) {
    bool ranEarly = false;
    EXPECT_EQ(LeaveScope(how, ranEarly), 1) << static_cast<int>(how);
    EXPECT_FALSE(ranEarly) << static_cast<int>(how);
  }
}

}  // namespace
