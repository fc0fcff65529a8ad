/*
 * Starts a process and waits for its end on the user-interface thread while keeping window events
 * running. RunToEnd loops over Poll, Pump and AwaitEventsOrEnd, which blocks until an event, the
 * process's end notice or a poll interval. From the first time the closing callback answers true,
 * it allows kClosingWaitLimit before it calls Terminate. RunAndWait turns a start failure into its
 * return code by adding kStartErrorBase to the system error number. Pause waits a number of
 * seconds in the same pumped way.
 */
#include "core/process_wait.h"

#include <algorithm>

namespace quillmere {

int SettleWindowStyle(std::optional<int> windowStyle) {
  // A missing style or one outside 0 to 6, such as -1 or 9, becomes kDefaultWindowStyle.
  if (!windowStyle || *windowStyle < 0 || *windowStyle > 6) return kDefaultWindowStyle;
  return *windowStyle;
}

void AwaitEventsOrEnd(WaitPorts& ports, RunningProcess& process, bool ended,
                      std::chrono::milliseconds timeout) {
  // An ended process has nothing left to signal, so only window events are waited on then.
  if (!ports.pump.AwaitEvents(ended ? kNoNotice : process.EndNotice(), timeout)) {
    // Without news of the process's end it is looked at again after at most a poll interval.
    ports.clock.Sleep(std::min(timeout, std::chrono::milliseconds(kPollInterval)));
  }
}

ProcessOutcome RunToEnd(WaitPorts ports, const std::string& commandLine,
                        std::optional<int> windowStyle) {
  ProcessOutcome outcome;
  auto process =
      ports.launcher.Start(commandLine, SettleWindowStyle(windowStyle), outcome.startError);
  if (!process) return outcome;
  outcome.started = true;
  // A close arrives while events are pumped; the time it has waited counts from then.
  std::optional<std::chrono::steady_clock::time_point> closingSince;
  while (true) {
    ProcessStatus status = process->Poll();
    ports.pump.Pump();
    // The callback may be empty, and it is asked only until it first answers true.
    if (!closingSince && ports.closing && ports.closing()) closingSince = ports.clock.Now();
    AwaitEventsOrEnd(ports, *process, status.ended, kPollInterval);
    if (!status.ended && closingSince && ports.clock.Now() - *closingSince >= kClosingWaitLimit) {
      process->Terminate();
      outcome.terminated = true;
      // Terminate returns once the process has ended, so this poll reports the end and the loop
      // exits with its code.
      status = process->Poll();
    }
    if (status.ended) {
      outcome.exitCode = status.exitCode;
      break;
    }
  }
  outcome.standardOutput = process->StandardOutput();
  outcome.standardError = process->StandardError();
  return outcome;
}

std::int32_t RunAndWait(WaitPorts ports, const std::string& commandLine,
                        std::optional<int> windowStyle) {
  const ProcessOutcome outcome = RunToEnd(ports, commandLine, windowStyle);
  if (!outcome.started) {
    // The sum is computed in 64 bits before it is narrowed back to 32.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(outcome.startError) +
                                     kStartErrorBase);
  }
  return outcome.exitCode;
}

void Pause(EventPump& pump, Clock& clock, double seconds, const std::function<bool()>& endEarly) {
  using Seconds = std::chrono::duration<double>;
  const auto start = clock.Now();
  // Short sleeps between pumps keep the window responsive without spinning a core.
  constexpr auto kSlice = std::chrono::milliseconds(10);
  while (true) {
    const Seconds elapsed = clock.Now() - start;
    if (elapsed.count() >= seconds) return;
    pump.Pump();
    if (endEarly && endEarly()) return;
    const Seconds left = Seconds(seconds) - elapsed;
    // Rounded up and clamped to 1–10 ms: 2.3 ms left sleeps 3 ms, and half a second left sleeps 10
    // ms.
    auto slice = std::chrono::ceil<std::chrono::milliseconds>(left);
    clock.Sleep(std::clamp(slice, std::chrono::milliseconds(1), kSlice));
  }
}

}  // namespace quillmere
