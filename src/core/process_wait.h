// Waiting without freezing the window: run a process to its end, or pause, while pending window
// events keep running.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/platform.h"
#include "core/ports.h"

namespace quillmere {

// Added to a start error's number to form RunAndWait's result (0x80040000 as a signed value).
inline constexpr std::int32_t kStartErrorBase = -2147221504;
inline constexpr int kDefaultWindowStyle = 6;  // minimized, does not take the focus
inline constexpr auto kPollInterval = std::chrono::milliseconds(100);

// Codes 0..6 stay as they are; a missing code or one outside that range becomes 6.
int SettleWindowStyle(std::optional<int> windowStyle);

// How long a wait on a process goes on once the program is closing; then the process is ended.
inline constexpr auto kClosingWaitLimit = std::chrono::seconds(10);

struct WaitPorts {
  ProcessLauncher& launcher;
  EventPump& pump;
  Clock& clock;
  // Whether the program is closing (asked after every pump); none: it never is.
  std::function<bool()> closing = {};
};

// How a process run to its end went: started or not (then the start error's number), the exit
// code it ended with, whether the wait ended it because the program was closing, and what it
// wrote (see RunningProcess).
struct ProcessOutcome {
  bool started = false;
  std::int32_t startError = 0;
  std::int32_t exitCode = 0;
  bool terminated = false;
  std::string standardOutput;
  std::string standardError;
};

// Lets the window's events run for at most `timeout`: until an event comes or the process ends,
// where the pump can wait on both, else a sleep of `timeout` on the clock, at most kPollInterval. A
// process that has ended (`ended`) is not waited on any more.
void AwaitEventsOrEnd(WaitPorts& ports, RunningProcess& process, bool ended,
                      std::chrono::milliseconds timeout);

// Starts the command line and returns once the process has ended, looking at it at least every
// 100 ms and at once when it ends, pumping events in between; a process whose own exit code is 259
// still ends the wait. A process that cannot be started returns at once. Once `closing` says yes,
// the wait goes on for at most kClosingWaitLimit on the clock: a process still running then is
// terminated, so a hung or stopped reader cannot keep the program from closing.
ProcessOutcome RunToEnd(WaitPorts ports, const std::string& commandLine,
                        std::optional<int> windowStyle = std::nullopt);

// RunToEnd as one number: the process's exit code, or, when it could not be started, the error's
// number plus kStartErrorBase.
std::int32_t RunAndWait(WaitPorts ports, const std::string& commandLine,
                        std::optional<int> windowStyle = std::nullopt);

// Returns once `seconds` have elapsed on the monotonic clock, pumping events all the while, or
// sooner, as soon as `endEarly` (when given) says so after a pump: a window closed during the pause
// does not wait for the rest of it.
void Pause(EventPump& pump, Clock& clock, double seconds,
           const std::function<bool()>& endEarly = {});

}  // namespace quillmere
