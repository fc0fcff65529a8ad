/*
 * Backs the Clock port with std::chrono::steady_clock and a blocking sleep of the current thread.
 */
#include "core/steady_clock.h"

#include <thread>

namespace quillmere {

std::chrono::steady_clock::time_point SteadyClock::Now() {
  return std::chrono::steady_clock::now();
}

void SteadyClock::Sleep(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

}  // namespace quillmere
