#include "core/process_wait.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace quillmere {
namespace {

using std::chrono::milliseconds;

TEST(RunAndWaitTest, SettlesTheWindowStyle) {
  ScriptedLauncher launcher;
  CountingPump pump;
  FakeClock clock;
  for (auto style : {std::optional<int>(), std::optional<int>(7), std::optional<int>(-1),
                     std::optional<int>(0), std::optional<int>(6), std::optional<int>(3)}) {
    RunAndWait({launcher, pump, clock}, "x", style);
  }
  EXPECT_EQ(launcher.styles, (std::vector<int>{6, 6, 6, 0, 6, 3}));
}

TEST(RunAndWaitTest, PollsEveryHundredMillisecondsUntilTheEnd) {
  ScriptedLauncher launcher;
  launcher.script = {{false, 0}, {false, 0}, {true, 42}};
  CountingPump pump;
  FakeClock clock;
  EXPECT_EQ(RunAndWait({launcher, pump, clock}, "\"/bin/reader\" /p"), 42);
  EXPECT_EQ(clock.sleeps,
            (std::vector<milliseconds>{milliseconds(100), milliseconds(100), milliseconds(100)}));
  EXPECT_EQ(pump.count, 3);
  EXPECT_EQ(launcher.commandLines, std::vector<std::string>{"\"/bin/reader\" /p"});
}

TEST(RunAndWaitTest, AnEndedProcessStillCostsOneCycleAndItsOwn259EndsTheWait) {
  ScriptedLauncher launcher;
  launcher.script = {{true, 259}};
  CountingPump pump;
  FakeClock clock;
  EXPECT_EQ(RunAndWait({launcher, pump, clock}, "x"), 259);
  EXPECT_EQ(clock.sleeps.size(), 1u);
}

TEST(RunAndWaitTest, AFailedStartReturnsTheErrorNumberPlusTheBaseAtOnce) {
  ScriptedLauncher launcher;
  launcher.startError = 2;
  CountingPump pump;
  FakeClock clock;
  EXPECT_EQ(RunAndWait({launcher, pump, clock}, "missing"), 2 - 2147221504);
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(pump.count, 0);
}

TEST(PauseTest, WaitsTheGivenSecondsOnTheMonotonicClockWhilePumping) {
  CountingPump pump;
  FakeClock clock;
  const auto start = clock.Now();
  Pause(pump, clock, 2);
  EXPECT_GE(clock.Now() - start, std::chrono::seconds(2));
  EXPECT_LT(clock.Now() - start, std::chrono::milliseconds(2020));
  EXPECT_GE(pump.count, 100);  // at most 10 ms between two pumps
  for (milliseconds slept : clock.sleeps) EXPECT_LE(slept, milliseconds(10));
}

TEST(PauseTest, EndsAtThePumpAfterWhichItIsToldToEnd) {
  CountingPump pump;
  FakeClock clock;
  const auto start = clock.Now();
  bool closed = false;
  pump.whilePumping = [&] { closed = clock.Now() - start >= milliseconds(500); };
  int asked = 0;
  Pause(pump, clock, 2, [&] {
    ++asked;
    return closed;
  });
  EXPECT_GE(clock.Now() - start, milliseconds(500));
  EXPECT_LE(clock.Now() - start, milliseconds(510));
  EXPECT_EQ(asked, pump.count);  // asked after every pump, never between
}

TEST(PauseTest, ZeroOrNegativeSecondsReturnAtOnce) {
  CountingPump pump;
  FakeClock clock;
  Pause(pump, clock, 0);
  Pause(pump, clock, -1);
  EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace
}  // namespace quillmere
