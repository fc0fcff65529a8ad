/*
 * Tests RunAndWait, RunToEnd and Pause with a scripted launcher, a counting pump and a fake clock,
 * so no real process starts and no real time passes. Each test builds its three fakes fresh and
 * hands them over together as one argument. The launcher's script answers each poll with whether
 * the process has ended and with its exit code. The fake clock records every sleep it is asked
 * for. The tests check the order of sleeps and pumps, what a finished wait returns, and when a
 * closing program stops waiting.
 */
#include "core/process_wait.h"

#include <gtest/gtest.h>

#include <optional>

#include "fakes.h"

namespace quillmere {
namespace {

using std::chrono::milliseconds;

// Traced through the expected list: no style, 7 and -1 all reach the launcher as 6, while 0, 6 and
// 3 pass through unchanged.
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
  // Two answers of still running, then an end with code 42: three polls, each with a 100 ms sleep
  // and a pump.
  launcher.script = {{false, 0}, {false, 0}, {true, 42}};
  CountingPump pump;
  FakeClock clock;
  EXPECT_EQ(RunAndWait({launcher, pump, clock}, "\"/bin/reader\" /p"), 42);
  EXPECT_EQ(clock.sleeps,
            (std::vector<milliseconds>{milliseconds(100), milliseconds(100), milliseconds(100)}));
  EXPECT_EQ(pump.count, 3);
  EXPECT_EQ(launcher.commandLines, std::vector<std::string>{"\"/bin/reader\" /p"});
}

// Even a process that has already ended on the first poll costs one sleep. An exit code of 259
// coming with an ended answer is returned as is.
TEST(RunAndWaitTest, AnEndedProcessStillCostsOneCycleAndItsOwn259EndsTheWait) {
  ScriptedLauncher launcher;
  launcher.script = {{true, 259}};
  CountingPump pump;
  FakeClock clock;
  EXPECT_EQ(RunAndWait({launcher, pump, clock}, "x"), 259);
  EXPECT_EQ(clock.sleeps.size(), 1u);
}

// Error 2 comes back as 2 - 2147221504 = -2147221502, before any sleep or pump.
TEST(RunAndWaitTest, AFailedStartReturnsTheErrorNumberPlusTheBaseAtOnce) {
  ScriptedLauncher launcher;
  launcher.startError = 2;
  CountingPump pump;
  FakeClock clock;
  EXPECT_EQ(RunAndWait({launcher, pump, clock}, "missing"), 2 - 2147221504);
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(pump.count, 0);
}

TEST(RunAndWaitTest, TheOutcomeCarriesWhatTheProcessWrote) {
  ScriptedLauncher launcher;
  launcher.script = {{false, 0}, {true, 3}};
  launcher.standardOutput = "request id is A-1 (1 file(s))\n";
  launcher.standardError = "AcroRd32.exe: no default printer\n";
  CountingPump pump;
  FakeClock clock;
  const ProcessOutcome outcome = RunToEnd({launcher, pump, clock}, "x");
  EXPECT_EQ(outcome.exitCode, 3);
  EXPECT_EQ(outcome.standardOutput, launcher.standardOutput);
  EXPECT_EQ(outcome.standardError, launcher.standardError);
  // The process ended on its own, so the outcome is not marked terminated.
  EXPECT_FALSE(outcome.terminated);
}

// Once the program is closing, a process gets at most ten more seconds: one that ends within them
// ends on its own, one that does not is terminated then, whenever the close came.
TEST(RunToEndTest, AClosingProgramWaitsAtMostTenSecondsMoreForTheProcess) {
  // Polls are 100 ms apart, so ten seconds is 100 polls. A process ends in time when endsAtPoll -
  // closeAtPump < 100. For example, {1, 100} ends 99 polls after the close and keeps code 7, while
  // {1, 101} needs 100 and is terminated with 143.
  struct Case {
    int closeAtPump;  // the close arrives during this pump
    int endsAtPoll;   // the process ends at this poll; 0: never
  };
  const std::vector<Case> cases{{1, 0},   {5, 0},    {1, 99},   {1, 100},
                                {1, 101}, {30, 120}, {30, 200}, {0, 150}};
  for (const Case& c : cases) {
    ScriptedLauncher launcher;
    launcher.script.clear();
    // For endsAtPoll 0 the script holds only a still-running answer, the case the struct marks as
    // never ending.
    if (c.endsAtPoll == 0) {
      launcher.script = {{false, 0}};
    } else {
      // endsAtPoll - 1 still-running answers, then the end with code 7 at poll endsAtPoll.
      launcher.script.assign(static_cast<std::size_t>(c.endsAtPoll - 1), {false, 0});
      launcher.script.push_back({true, 7});
    }
    CountingPump pump;
    FakeClock clock;
    std::optional<std::chrono::steady_clock::time_point> closedAt;
    pump.whilePumping = [&] {
      // The close time is taken from the fake clock during the chosen pump; the closing predicate
      // below turns true from then on.
      if (c.closeAtPump != 0 && pump.count == c.closeAtPump) closedAt = clock.Now();
    };
    // Case {0, 150} never closes, so the process runs all 150 polls and nothing is terminated.
    const bool neverCloses = c.closeAtPump == 0;
    const ProcessOutcome outcome =
        RunToEnd({launcher, pump, clock, [&] { return closedAt.has_value(); }}, "x");
    const std::string label =
        std::to_string(c.closeAtPump) + " closes, ends at " + std::to_string(c.endsAtPoll);
    if (neverCloses) {
      EXPECT_EQ(launcher.terminations, 0) << label;
      EXPECT_EQ(outcome.exitCode, 7) << label;
      continue;
    }
    // Waiting after the close never exceeds kClosingWaitLimit. When the process is terminated, the
    // wait has reached the limit.
    const auto waitedAfterClose = clock.Now() - *closedAt;
    EXPECT_LE(waitedAfterClose, kClosingWaitLimit) << label;
    const bool endsInTime = c.endsAtPoll != 0 && c.endsAtPoll - c.closeAtPump < 100;
    EXPECT_EQ(launcher.terminations, endsInTime ? 0 : 1) << label;
    EXPECT_EQ(outcome.terminated, !endsInTime) << label;
    EXPECT_EQ(outcome.exitCode, endsInTime ? 7 : 143) << label;
    if (!endsInTime) {
      EXPECT_GE(waitedAfterClose, kClosingWaitLimit) << label;
    }
  }
}

TEST(PauseTest, WaitsTheGivenSecondsOnTheMonotonicClockWhilePumping) {
  CountingPump pump;
  FakeClock clock;
  const auto start = clock.Now();
  Pause(pump, clock, 2);
  // At least two seconds but less than 2020 ms of fake time, so Pause overshoots by at most a
  // couple of short sleeps.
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
  // The close turns true at the first pump 500 ms or more into the pause. Pause must stop within
  // one 10 ms step of that.
  pump.whilePumping = [&] { closed = clock.Now() - start >= milliseconds(500); };
  int asked = 0;
  Pause(pump, clock, 2, [&] {
    ++asked;
    return closed;
  });
  EXPECT_GE(clock.Now() - start, milliseconds(500));
  EXPECT_LE(clock.Now() - start, milliseconds(510));
  // The end predicate is asked exactly once per pump, never between pumps.
  EXPECT_EQ(asked, pump.count);  // asked after every pump, never between
}

TEST(PauseTest, ZeroOrNegativeSecondsReturnAtOnce) {
  CountingPump pump;
  FakeClock clock;
  Pause(pump, clock, 0);
  Pause(pump, clock, -1);
  // Neither call sleeps at all.
  EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace
}  // namespace quillmere
