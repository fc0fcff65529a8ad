#pragma once

#include "core/platform.h"

namespace quillmere {

// Starts a command line with posix_spawn after splitting it by the quoted-argument rules; never
// through a shell. The window style has no meaning here and is ignored.
class PosixProcessLauncher final : public ProcessLauncher {
 public:
  std::unique_ptr<RunningProcess> Start(const std::string& commandLine, int windowStyle,
                                        std::int32_t& errorNumber) override;
  std::string DescribeStartError(std::int32_t errorNumber) override;
};

}  // namespace quillmere
