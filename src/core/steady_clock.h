#pragma once

#include "core/ports.h"

namespace quillmere {

// The real clock: std::chrono::steady_clock and a blocking sleep.
class SteadyClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point Now() override;
  void Sleep(std::chrono::milliseconds duration) override;
};

}  // namespace quillmere
