#pragma once

#include <string>

#include "core/platform.h"

namespace quillmere {

// The user's print-run lock is an flock on a file beside the settings file, which every session
// of the user sees, whatever its runtime folder. The lock belongs to the
// open file, which the system closes when the process ends, however it ends; the file is opened
// close-on-exec, so a reader started during the run never holds it.
class PosixProgramInstances final : public ProgramInstances {
 public:
  PosixProgramInstances() = default;
  // A lock file of the caller's choosing (tests).
  explicit PosixProgramInstances(std::string lockPath) : lockPath_(std::move(lockPath)) {}

  std::int64_t OwnProcessId() override;
  ProcessIdentity OwnIdentity() override;
  bool ProcessRuns(std::int64_t processId, std::int64_t startTime) override;
  std::unique_ptr<RunLock> TryLockRuns() override;

 private:
  std::string lockPath_;
};

// The folder of the settings file, made when missing: "" when the environment names none.
std::string SettingsFolder();
// Where the user's print-run lock lives, by the environment: "" when there is no such place.
std::string RunLockPath();
// When the process started, in clock ticks since the computer started; 0 when it does not run.
std::int64_t ProcessStartTime(std::int64_t processId);

}  // namespace quillmere
