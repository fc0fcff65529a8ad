#pragma once

#include <string>

#include "core/platform.h"

namespace quillmere {

// The user's print-run lock is a file in the user's local application data folder
// (%LOCALAPPDATA%\Orvendal\Quillmere.run.lock) held open with no sharing: while one process has
// it open, nobody else can open it, and the system closes it when that process ends, however it
// ends. Unlike a mutex it cannot be taken twice by the same thread, so this copy's own run keeps
// it from this copy too.
class Win32ProgramInstances final : public ProgramInstances {
 public:
  Win32ProgramInstances() = default;
  // A lock file of the caller's choosing (tests).
  explicit Win32ProgramInstances(std::wstring lockPath) : lockPath_(std::move(lockPath)) {}

  std::int64_t OwnProcessId() override;
  ProcessIdentity OwnIdentity() override;
  bool ProcessRuns(std::int64_t processId, std::int64_t startTime) override;
  std::unique_ptr<RunLock> TryLockRuns() override;

 private:
  std::wstring lockPath_;
};

}  // namespace quillmere
