// The user's print-run lock with real processes: held by one copy, seen as held by every other,
// and let go however its holder ends, but never kept by a reader the holder started.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "core/command_line.h"
#include "core/ports.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/posix_program_instances.h"
#include "test_support.h"

namespace quillmere {
namespace {

TEST(RunLockRealTest, OneHolderAtATimeAndAKilledHolderLetsGo) {
  test::TempDir temp;
  const std::string path = temp.Str() + "/run.lock";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // Another copy of the program: takes the lock, says so, and keeps it until it is killed.
    close(ready[0]);
    PosixProgramInstances copy(path);
    const auto lock = copy.TryLockRuns();
    const char answer = lock ? 'y' : 'n';
    if (write(ready[1], &answer, 1) != 1) _exit(2);
    for (;;) pause();
  }
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  EXPECT_EQ(answer, 'y');

  PosixProgramInstances instances(path);
  EXPECT_EQ(instances.TryLockRuns(), nullptr) << "another copy's lock was taken";
  kill(holder, SIGKILL);
  ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
  auto lock = instances.TryLockRuns();
  EXPECT_NE(lock, nullptr) << "a killed copy still holds the lock";
  EXPECT_EQ(instances.TryLockRuns(), nullptr) << "this copy's own run lock was taken again";
  lock.reset();
  EXPECT_NE(instances.TryLockRuns(), nullptr);
}

TEST(RunLockRealTest, AReaderStartedDuringTheRunDoesNotKeepTheLock) {
  test::TempDir temp;
  PosixProgramInstances instances(temp.Str() + "/run.lock");
  auto lock = instances.TryLockRuns();
  ASSERT_NE(lock, nullptr);
  PosixProcessLauncher launcher;
  std::int32_t error = 0;
  // A reader that lives for a second: long enough to still hold whatever it inherited below.
  auto reader = launcher.Start(QuoteArgument(QUILLMERE_ARGV_RECORDER) + " " +
                                   QuoteArgument(temp.Str() + "/argv") + " 0 1000",
                               6, error);
  ASSERT_NE(reader, nullptr);
  lock.reset();
  EXPECT_NE(instances.TryLockRuns(), nullptr) << "the reader holds the lock";
}

TEST(RunLockRealTest, TheLockLivesBesideTheSettingsWhateverTheRuntimeFolder) {
  test::TempDir temp;
  const std::string runtimeBefore =
      std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
  const std::string configBefore =
      std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  const std::string runtime = temp.Str() + "/runtime";
  std::filesystem::create_directory(runtime);
  setenv("XDG_CONFIG_HOME", (temp.Str() + "/config").c_str(), 1);
  // Every session of the user meets the same lock: one with a runtime folder, one without.
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  EXPECT_EQ(RunLockPath(), temp.Str() + "/config/Orvendal/Quillmere.run.lock");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(RunLockPath(), temp.Str() + "/config/Orvendal/Quillmere.run.lock");
  EXPECT_TRUE(std::filesystem::is_directory(temp.Str() + "/config/Orvendal"));
  // The environment as it was, for the tests that follow in this process.
  for (const auto& [name, value] :
       {std::pair{"XDG_RUNTIME_DIR", runtimeBefore}, std::pair{"XDG_CONFIG_HOME", configBefore}}) {
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  }
}

TEST(RunLockRealTest, ALockThatCannotBeMadeIsToldNeverHandedOut) {
  test::TempDir temp;
  const std::string notAFolder = temp.Str() + "/file";
  { std::ofstream(notAFolder) << "x"; }
  PosixProgramInstances instances(notAFolder + "/run.lock");
  try {
    instances.TryLockRuns();
    ADD_FAILURE() << "a lock in no folder was handed out";
  } catch (const StepError& error) {
    EXPECT_EQ(error.Number(), ENOTDIR);
    EXPECT_NE(std::string(error.what()).find(notAFolder + "/run.lock"), std::string::npos);
  }
}

TEST(RunLockRealTest, AProcessIsKnownByItsNumberAndStartTime) {
  PosixProgramInstances instances;
  const ProcessIdentity self = instances.OwnIdentity();
  EXPECT_EQ(self.processId, getpid());
  EXPECT_FALSE(self.host.empty());
  EXPECT_NE(self.startTime, 0);
  EXPECT_TRUE(instances.ProcessRuns(self.processId, self.startTime));
  EXPECT_TRUE(instances.ProcessRuns(self.processId, 0));
  EXPECT_FALSE(instances.ProcessRuns(self.processId, self.startTime + 1)) << "a reused number";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_FALSE(instances.ProcessRuns(child, 0)) << "an ended process";
}

}  // namespace
}  // namespace quillmere
