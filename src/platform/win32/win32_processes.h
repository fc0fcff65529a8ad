#pragma once

#include "core/platform.h"

namespace quillmere {

// Starts a command line with CreateProcessW: the system splits it, the first token naming the
// program; the window style goes to the new process as its first show command. The process is
// watched through the handle the start returned (never re-opened by its identifier, which the
// system may give to another process once this one has ended); it has ended when that handle is
// signalled, so an exit code of 259 (STILL_ACTIVE) ends the wait too. A start error's number is
// GetLastError().
class Win32ProcessLauncher final : public ProcessLauncher {
 public:
  std::unique_ptr<RunningProcess> Start(const std::string& commandLine, int windowStyle,
                                        std::int32_t& errorNumber) override;
  std::string DescribeStartError(std::int32_t errorNumber) override;
};

}  // namespace quillmere
