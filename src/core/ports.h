// Small interfaces through which the program's logic reaches the window and the clock. The Qt
// layer implements them for the running program; tests implement them with recording fakes.
#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace quillmere {

// Lets pending window events run, so the single user-interface thread stays responsive during
// long work. Implementations may throttle; callers call it as often as they like.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void Pump() = 0;
};

// A pump that does nothing: for work that runs without a window.
class NoEventPump final : public EventPump {
 public:
  void Pump() override {}
};

// A monotonic time source. Now() never goes backwards and does not wrap at midnight.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::steady_clock::time_point Now() = 0;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// The failure of one step of a guarded procedure: an error number and its description, as the
// error reports show them.
class StepError : public std::runtime_error {
 public:
  StepError(std::int32_t number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  std::int32_t Number() const { return number_; }

 private:
  std::int32_t number_;
};

}  // namespace quillmere
