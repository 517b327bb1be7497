// The scope clean-ups: the scope exit runs once however its scope is left,
// the scope fail only when an exception leaves it, the update lock ends
// the update it began; what a clean-up raises reaches the caller at the
// normal end and never hides an exception already passing.
#include <vcl/Classes.h>
#include <vcl/ScopeExit.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

enum class Leave { End, Return, Raise };

// Counts the clean-ups a Guard has run by the time its scope is left as
// asked, and whether one had run before that.
template <template <class> class Guard>
int LeaveScope(Leave how, bool& ranEarly) {
  int runs = 0;
  try {
    [&] {
      auto count = [&] { ++runs; };
      const Guard<decltype(count)> clean(count);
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
    EXPECT_EQ(LeaveScope<TScopeExit>(how, ranEarly), 1) << static_cast<int>(how);
    EXPECT_FALSE(ranEarly) << static_cast<int>(how);
  }
}

TEST(ScopeFail, TheCleanUpRunsOnlyWhenAnExceptionLeavesTheScope) {
  for (Leave how : {Leave::End, Leave::Return, Leave::Raise}) {
    bool ranEarly = false;
    EXPECT_EQ(LeaveScope<TScopeFail>(how, ranEarly), how == Leave::Raise ? 1 : 0) << static_cast<int>(how);
    EXPECT_FALSE(ranEarly) << static_cast<int>(how);
  }
}

TEST(ScopeFail, AnExceptionCaughtInsideTheScopeIsNoFailureOfIt) {
  int runs = 0;
  {
    const TScopeFail undo([&] { ++runs; });
    try {
      throw std::runtime_error("handled here");
    } catch (const std::runtime_error&) {
    }
  }
  EXPECT_EQ(runs, 0);
}

TEST(ScopeExit, ACleanUpThatRaisesAtTheNormalEndReachesTheCaller) {
  EXPECT_THROW(
      [] {
        const TScopeExit clean([] { throw std::logic_error("clean-up failed"); });
      }(),
      std::logic_error);
}

TEST(ScopeExit, ACleanUpThatRaisesWhileAnExceptionPassesLeavesThatOneGoingOn) {
  std::string reached;
  try {
    const TScopeExit clean([] { throw std::logic_error("clean-up failed"); });
    throw std::runtime_error("step failed");
  } catch (const std::runtime_error& e) {
    reached = e.what();
  } catch (const std::logic_error& e) {
    reached = e.what();
  }
  EXPECT_EQ(reached, "step failed");
}

// Counts the updates begun and ended, and whether it was asked to fail.
struct UpdateCounter {
  int begun = 0;
  int ended = 0;
  bool endRaises = false;
  void BeginUpdate() { ++begun; }
  void EndUpdate() {
    ++ended;
    if (endRaises) throw std::logic_error("end failed");
  }
};

TEST(UpdateLock, BeginsWhenMadeAndEndsOnceHoweverTheScopeIsLeft) {
  for (Leave how : {Leave::End, Leave::Return, Leave::Raise}) {
    UpdateCounter c;
    try {
      [&] {
        const TUpdateLock update(&c);
        EXPECT_EQ(c.begun, 1);
        EXPECT_EQ(c.ended, 0);
        if (how == Leave::Return) return;
        if (how == Leave::Raise) throw std::runtime_error("step failed");
      }();
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(c.begun, 1) << static_cast<int>(how);
    EXPECT_EQ(c.ended, 1) << static_cast<int>(how);
  }
}

TEST(UpdateLock, AnEndThatRaisesAtTheNormalEndReachesTheCaller) {
  UpdateCounter c;
  c.endRaises = true;
  EXPECT_THROW([&] { const TUpdateLock update(&c); }(), std::logic_error);
  EXPECT_EQ(c.ended, 1);
}

TEST(UpdateLock, AStringListIsInUpdateOnlyWhileItsLockLives) {
  TStringList list;
  {
    const TUpdateLock update(&list);
    EXPECT_EQ(list.UpdateCount(), 1);
    {
      const TUpdateLock inner(&list);
      EXPECT_EQ(list.UpdateCount(), 2);
    }
    EXPECT_EQ(list.UpdateCount(), 1);
  }
  EXPECT_EQ(list.UpdateCount(), 0);
}

}  // namespace
