// RunAndWait and Pause with real child processes and the real clock.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

#include "core/command_line.h"
#include "core/process_wait.h"
#include "core/steady_clock.h"
#include "fakes.h"
#include "platform/posix/posix_processes.h"
#include "test_support.h"

namespace quillmere {
namespace {

using test::TempDir;

class ProcessRealTest : public ::testing::Test {
 protected:
  std::string Recorder() const { return QUILLMERE_ARGV_RECORDER; }
  // The recorder's command line: it writes its trailing arguments to `out` and exits as told.
  std::string CommandLine(int exitCode, int delayMs, const std::vector<std::string>& args = {}) {
    std::string line = QuoteArgument(Recorder()) + " " + QuoteArgument(out) + " " +
                       std::to_string(exitCode) + " " + std::to_string(delayMs);
    for (const std::string& arg : args) line += " " + QuoteArgument(arg);
    return line;
  }
  std::int32_t Run(const std::string& line) { return RunAndWait({launcher, pump, clock}, line); }

  TempDir temp;
  std::string out = temp.Str() + "/argv";
  PosixProcessLauncher launcher;
  CountingPump pump;
  SteadyClock clock;
};

TEST_F(ProcessRealTest, ReturnsTheChildsExitCode) {
  EXPECT_EQ(Run(CommandLine(0, 0)), 0);
  EXPECT_EQ(Run(CommandLine(3, 0)), 3);
  EXPECT_EQ(Run(CommandLine(259 % 256, 0)), 3);
  EXPECT_GE(pump.count, 3);
}

TEST_F(ProcessRealTest, AMissingProgramReturnsANegativeNumberAtOnce) {
  const auto before = clock.Now();
  EXPECT_EQ(Run("\"" + temp.Str() + "/no such program\" /p"), ENOENT - 2147221504);
  EXPECT_EQ(Run(""), ENOENT - 2147221504);
  EXPECT_LT(clock.Now() - before, std::chrono::milliseconds(100));
  EXPECT_EQ(pump.count, 0);
}

TEST_F(ProcessRealTest, AProgramWithoutTheExecBitIsNotStartedAndTheSystemSaysWhy) {
  const std::string program = temp.Str() + "/not executable";
  test::WriteFile(program, "#!/bin/sh\nexit 0\n");
  const ProcessOutcome outcome = RunToEnd({launcher, pump, clock}, QuoteArgument(program));
  EXPECT_FALSE(outcome.started);
  EXPECT_EQ(outcome.startError, EACCES);
  EXPECT_EQ(launcher.DescribeStartError(outcome.startError), "Permission denied");
}

// This process's children, running or ended but not yet collected ("pid state" each).
std::vector<std::string> Children() {
  std::vector<std::string> children;
  for (const test::ProcessEntry& process : test::Processes()) {
    if (process.parent == getpid()) {
      children.push_back(std::to_string(process.pid) + " " + process.state);
    }
  }
  return children;
}

template <typename Condition>
bool WaitUntil(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// An exception in the middle of the wait (from a handler that ran during a pump) gives up the
// wait, but the reader still ends and is collected: no zombie is left behind.
TEST_F(ProcessRealTest, AWaitGivenUpByAnExceptionStillCollectsTheChild) {
  ASSERT_EQ(Children(), std::vector<std::string>{});
  class ThrowingPump final : public EventPump {
   public:
    void Pump() override { throw std::runtime_error("a handler failed"); }
  } throwing;
  EXPECT_THROW(RunToEnd({launcher, throwing, clock}, CommandLine(0, 200)), std::runtime_error);
  // Collected means gone from the process table; a child never collected stays there as a
  // zombie for good.
  WaitUntil([] { return Children().empty(); });
  EXPECT_EQ(Children(), std::vector<std::string>{});
}

// A child that will not end (here stopped, as by a terminal) keeps a closing program for ten
// more seconds at most: then it is ended with everything it started, and nothing is left behind,
// not even a zombie.
TEST_F(ProcessRealTest, AClosingProgramEndsAStoppedChildWithItsWholeGroup) {
  ASSERT_EQ(Children(), std::vector<std::string>{});
  FakeClock fakeClock;  // the ten seconds pass without being waited for
  long group = 0;
  pump.whilePumping = [&] {
    if (group != 0 || Children().empty()) return;
    group = std::stol(Children().front());
    ASSERT_TRUE(WaitUntil([&] { return test::LiveMembers(group) == 3; }));
    kill(static_cast<pid_t>(-group), SIGSTOP);
  };
  const ProcessOutcome outcome = RunToEnd({launcher, pump, fakeClock, [&] { return group != 0; }},
                                          "/bin/sh -c \"sleep 600 & sleep 600 & wait\"");
  EXPECT_TRUE(outcome.terminated);
  EXPECT_NE(group, 0);
  EXPECT_TRUE(WaitUntil([&] { return test::LiveMembers(group) == 0; }));
  EXPECT_EQ(Children(), std::vector<std::string>{});
}

// A child that writes far more than a pipe holds still runs to its end; the first 64 KiB of each
// stream are kept, each stream apart.
TEST_F(ProcessRealTest, WhatTheChildWritesIsCollectedUpToTheLimit) {
  const std::string script =
      "printf 'to err' >&2; head -c 3000000 /dev/zero | tr '\\0' o; printf 'late' >&2; exit 4";
  const ProcessOutcome chatty =
      RunToEnd({launcher, pump, clock}, "/bin/sh -c " + QuoteArgument(script));
  EXPECT_EQ(chatty.exitCode, 4);
  EXPECT_EQ(chatty.standardOutput, std::string(kProcessOutputLimit, 'o'));
  EXPECT_EQ(chatty.standardError, "to errlate");
  const ProcessOutcome quiet = RunToEnd({launcher, pump, clock}, CommandLine(0, 0));
  EXPECT_EQ(quiet.standardOutput, "");
  EXPECT_EQ(quiet.standardError, "");
}

TEST_F(ProcessRealTest, PumpsWhileTheChildRuns) {
  EXPECT_EQ(Run(CommandLine(5, 450)), 5);
  EXPECT_GE(pump.count, 4);
}

TEST_F(ProcessRealTest, ArgumentsReachTheChildByteForByte) {
  const std::vector<std::string> args = {"/home/ann/My Docs/a b.pdf",
                                         "quo\"te",
                                         "trailing\\",
                                         "two\\\\",
                                         "new\nline",
                                         "$HOME",
                                         "`id`",
                                         "-rf",
                                         "--",
                                         "\xff\xfe\x80",
                                         "tab\tbed",
                                         "",
                                         "'single'",
                                         "*.pdf"};
  ASSERT_EQ(Run(CommandLine(0, 0, args)), 0);
  std::string expected;
  for (const std::string& arg : args) expected += arg + '\0';
  EXPECT_EQ(test::ReadFile(out), expected);
}

TEST_F(ProcessRealTest, PauseLastsAtLeastItsSecondsAndKeepsPumping) {
  const auto before = clock.Now();
  Pause(pump, clock, 2);
  EXPECT_GE(clock.Now() - before, std::chrono::seconds(2));
  EXPECT_GE(pump.count, 50);
}

}  // namespace
}  // namespace quillmere
