#pragma once

#include <string>

#include "core/platform.h"

namespace quillmere {

// The user's print-run lock is an flock on a file in the user's runtime folder
// ($XDG_RUNTIME_DIR), or beside the settings file when there is none. The lock belongs to the
// open file, which the system closes when the process ends, however it ends; the file is opened
// close-on-exec, so a reader started during the run never holds it.
class PosixProgramInstances final : public ProgramInstances {
 public:
  PosixProgramInstances() = default;
  // A lock file of the caller's choosing (tests).
  explicit PosixProgramInstances(std::string lockPath) : lockPath_(std::move(lockPath)) {}

  std::int64_t OwnProcessId() override;
  std::unique_ptr<RunLock> TryLockRuns() override;

 private:
  std::string lockPath_;
};

// Where the user's print-run lock lives, by the environment: "" when there is no such place.
std::string RunLockPath();

}  // namespace quillmere
