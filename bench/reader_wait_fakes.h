// Fakes the reader-wait benchmarks share: the earlier pump, and a reader that stays running
// whose job appears in the queue 0.3 s after it started.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/ports.h"
#include "printing/reader_wait.h"

namespace quillmere::bench {

using Wall = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The earlier pump: runs events when asked, never sleeps in the loop.
class PumpOnly final : public EventPump {
 public:
  explicit PumpOnly(EventPump& pump) : pump_(pump) {}
  void Pump() override { pump_.Pump(); }

 private:
  EventPump& pump_;
};

// A reader that stays running; its job is in the queue 0.3 s after it started.
class StayingReader final : public RunningProcess {
 public:
  ProcessStatus Poll() override { return {}; }
  std::string StandardOutput() override { return ""; }
  std::string StandardError() override { return ""; }
  void Terminate() override {}
};
class StayingLauncher final : public ProcessLauncher {
 public:
  std::unique_ptr<RunningProcess> Start(const std::string&, int, std::int32_t&) override {
    started = Wall::now();
    return std::make_unique<StayingReader>();
  }
  std::string DescribeStartError(std::int32_t) override { return ""; }
  Wall::time_point started;
};
class LateJob final : public FileJobLook {
 public:
  explicit LateJob(StayingLauncher& launcher) : launcher_(launcher) {}
  bool Begin(const std::string&) override { return true; }
  std::optional<std::vector<PrintJobRef>> Spooled() override {
    if (Wall::now() - launcher_.started < milliseconds(300)) return std::vector<PrintJobRef>{};
    return std::vector<PrintJobRef>{{"P", 1}};
  }
  std::string Printer() const override { return "P"; }

 private:
  StayingLauncher& launcher_;
};

inline double Ms(Wall::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The time per file beyond the 2 s pause, over `files` files, with a reader that stays running.
inline double StayingReaderExtraMs(EventPump& pump, Clock& clock, int files) {
  StayingLauncher staying;
  LateJob look(staying);
  const auto start = Wall::now();
  for (int i = 0; i < files; ++i) {
    WaitForReader({{staying, pump, clock}, &look, false, {}}, "reader", "f");
    Pause(pump, clock, 2);
  }
  return Ms(Wall::now() - start) / files - 2000;
}

}  // namespace quillmere::bench
