// RunAndWait and Pause with real child processes and the real clock.
#include <gtest/gtest.h>

#include <cerrno>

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
