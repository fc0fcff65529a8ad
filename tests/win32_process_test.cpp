// RunAndWait through CreateProcessW with a real child program, and the program's own folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/command_line.h"
#include "core/process_wait.h"
#include "core/steady_clock.h"
#include "fakes.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_shell_folders.h"
#include "win32_temp_folder.h"

namespace quillmere {
namespace {

using test::TempFolder;

// Points QUILLMERE_CHILD_LOG of this process, and so of its children, at a file for its lifetime.
class ChildLog {
 public:
  explicit ChildLog(std::string path) : path_(std::move(path)) {
    SetEnvironmentVariableW(L"QUILLMERE_CHILD_LOG", ToWide(path_).c_str());
  }
  ~ChildLog() { SetEnvironmentVariableW(L"QUILLMERE_CHILD_LOG", nullptr); }
  // The child's command line as it received it.
  std::string CommandLine() const {
    const std::string record = test::ReadWholeFile(path_);
    return record.substr(0, record.rfind('\n'));
  }
  // "1 S" when the child was asked to show its window with S, "0 S" when not.
  std::string Show() const {
    const std::string record = test::ReadWholeFile(path_);
    return record.substr(record.rfind('\n') + 1);
  }

 private:
  std::string path_;
};

class Win32ProcessTest : public ::testing::Test {
 protected:
  static std::string Child() { return ExecutableFolder() + "\\" + QUILLMERE_CHILD; }
  std::int32_t Run(const std::string& line, std::optional<int> style = std::nullopt) {
    return RunAndWait({launcher, pump, clock}, line, style);
  }

  TempFolder temp;
  ChildLog log{temp.Str() + "\\child.log"};
  Win32ProcessLauncher launcher;
  CountingPump pump;
  SteadyClock clock;
};

TEST_F(Win32ProcessTest, ReturnsTheChildsExitCode) {
  const struct {
    std::string arguments;
    std::int32_t expected;
  } cases[] = {
      {"", 0},
      {"exit=3", 3},
      {"exit=-1", -1},
      // STILL_ACTIVE as an exit code: the ended process is still seen as ended.
      {"exit=259", 259},
      {"exit=259 delay=300", 259},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(QuoteArgument(Child()) + " " + c.arguments), c.expected) << c.arguments;
  }
}

TEST_F(Win32ProcessTest, WaitsForTheChildAndPumpsMeanwhile) {
  const auto before = clock.Now();
  EXPECT_EQ(Run(QuoteArgument(Child()) + " delay=500 exit=5"), 5);
  EXPECT_GE(clock.Now() - before, std::chrono::milliseconds(500));
  EXPECT_GE(pump.count, 5);
}

// A child that does not end keeps a closing program ten more seconds at most (on the program's
// clock): then it is ended, and the wait returns.
TEST_F(Win32ProcessTest, AClosingProgramEndsAChildThatDoesNotEnd) {
  FakeClock fakeClock;  // the ten seconds pass without being waited for
  const auto before = clock.Now();
  const ProcessOutcome outcome = RunToEnd({launcher, pump, fakeClock, [] { return true; }},
                                          QuoteArgument(Child()) + " delay=600000 exit=5");
  EXPECT_TRUE(outcome.terminated);
  EXPECT_NE(outcome.exitCode, 5);
  EXPECT_LT(clock.Now() - before, std::chrono::seconds(30));
  EXPECT_EQ(outcome.standardOutput, "");
}

TEST_F(Win32ProcessTest, AProgramThatCannotStartGivesTheErrorAtOnce) {
  const auto before = clock.Now();
  EXPECT_EQ(Run("\"" + temp.Str() + "\\no such program.exe\" /p"),
            ERROR_FILE_NOT_FOUND + kStartErrorBase);
  // Windows tells a missing folder from a missing file; Wine reports both as a missing file.
  const std::int32_t noFolder = Run("\"" + temp.Str() + "\\no such folder\\x.exe\"");
  EXPECT_TRUE(noFolder == ERROR_PATH_NOT_FOUND + kStartErrorBase ||
              noFolder == ERROR_FILE_NOT_FOUND + kStartErrorBase)
      << noFolder;
  EXPECT_EQ(Run(""), ERROR_FILE_NOT_FOUND + kStartErrorBase);
  EXPECT_EQ(Run(QuoteArgument(Child()) + std::string(1, '\0') + " exit=3"),
            ERROR_INVALID_NAME + kStartErrorBase);
  EXPECT_LT(clock.Now() - before, std::chrono::seconds(1));
  EXPECT_EQ(pump.count, 0);
}

TEST_F(Win32ProcessTest, TheWindowStyleReachesTheChild) {
  const struct {
    std::optional<int> style;
    const char* show;
  } cases[] = {
      {std::nullopt, "1 6"},
      {0, "1 0"},
      {1, "1 1"},
      {2, "1 2"},
      {3, "1 3"},
      {4, "1 4"},
      {6, "1 6"},
      {7, "1 6"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Run(QuoteArgument(Child()), c.style), 0);
    EXPECT_EQ(log.Show(), c.show) << c.style.value_or(-100);
  }
}

TEST_F(Win32ProcessTest, TheCommandLineReachesTheChildUnchanged) {
  // A copy of the child in a folder whose name has spaces and letters of other scripts.
  const std::string folder = temp.Str() + "\\Program Files \xc3\x84 \xe6\x9d\xb1\xe4\xba\xac";
  test::MakeFolder(folder);
  const std::string copy = folder + "\\child copy.exe";
  ASSERT_TRUE(CopyFileW(ToWide(Child()).c_str(), ToWide(copy).c_str(), FALSE));
  const std::string line = QuoteArgument(copy) + " /p /h " +
                           QuoteArgument("D:\\My Docs\\\xc3\xa9t\xc3\xa9 \"1\".pdf") + " exit=7";
  EXPECT_EQ(Run(line), 7);
  EXPECT_EQ(log.CommandLine(), line);
}

TEST(Win32ProgramFolderTest, IsTheFolderOfTheRunningExecutable) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '\\');
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ToWide(folder)) / QUILLMERE_CHILD));
}

}  // namespace
}  // namespace quillmere
