// Recording fakes for the ports the program's logic talks through.
#pragma once

#include <chrono>
#include <vector>

#include "core/ports.h"

namespace quillmere {

class CountingPump final : public EventPump {
 public:
  void Pump() override { ++count; }
  int count = 0;
};

// A clock that only moves when slept on.
class FakeClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point Now() override { return now; }
  void Sleep(std::chrono::milliseconds duration) override {
    sleeps.push_back(duration);
    now += duration;
  }
  std::chrono::steady_clock::time_point now{std::chrono::hours(23) + std::chrono::minutes(59)};
  std::vector<std::chrono::milliseconds> sleeps;
};

}  // namespace quillmere
