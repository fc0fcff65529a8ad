#include "printing/reader_wait.h"

#include <algorithm>

#include "printing/job_watch.h"

namespace quillmere {

using std::chrono::milliseconds;

std::chrono::seconds ReaderWaitLimit(Settings& settings) {
  const std::optional<std::int32_t> seconds =
      settings_detail::ParseWholeNumber<std::int32_t>(ReadSetting(settings, kReaderWaitSetting));
  if (!seconds || *seconds < 1) return std::chrono::seconds(kDefaultReaderWaitSeconds);
  return std::chrono::seconds(*seconds);
}

ReaderWaitVerdict DecideReaderWait(const ReaderWaitView& view, const ReaderWaitLimits& limits) {
  if (view.jobSpooled) return ReaderWaitVerdict::kHandedOver;
  // A reader of the program's own names its jobs and ends once they are handed over; elsewhere,
  // where the queue cannot tell, its end is the only news there is.
  if (view.readerEnded && (view.readerEndIsHandOver || !view.queueListed)) {
    return ReaderWaitVerdict::kHandedOver;
  }
  if (view.sinceClose) {
    // The program's own reader gets the closing limit to finish; another one is asked to close
    // once the run is over (CloseReaders), and gets that limit there.
    const bool waitsHere = view.readerEndIsHandOver && !view.readerEnded;
    if (!waitsHere || *view.sinceClose >= limits.closing) return ReaderWaitVerdict::kClosed;
    return ReaderWaitVerdict::kWait;
  }
  if (view.readerEnded) {
    return view.sinceReaderEnd >= limits.afterReaderEnd ? ReaderWaitVerdict::kReaderEndedNoJob
                                                        : ReaderWaitVerdict::kWait;
  }
  if (view.sinceStart < limits.reader) return ReaderWaitVerdict::kWait;
  return view.queueListed || view.readerEndIsHandOver ? ReaderWaitVerdict::kReaderTooLong
                                                      : ReaderWaitVerdict::kUntold;
}

bool EndsReader(ReaderWaitVerdict verdict, const ReaderWaitView& view) {
  if (view.readerEnded || !view.readerEndIsHandOver) return false;
  return verdict == ReaderWaitVerdict::kClosed || verdict == ReaderWaitVerdict::kReaderTooLong;
}

bool QueueJobLook::Begin(const std::string& file) {
  file_ = file;
  try {
    before_ = jobs_.ListDefaultQueue(printer_);
  } catch (const StepError&) {
    return false;
  }
  return !printer_.empty();
}

std::optional<std::vector<PrintJobRef>> QueueJobLook::Spooled() {
  std::vector<QueuedJob> now;
  try {
    std::string printer;
    now = jobs_.ListDefaultQueue(printer);
    if (printer != printer_) return std::nullopt;  // the default moved away: nothing to learn
  } catch (const StepError&) {
    return std::nullopt;
  }
  const std::vector<PrintJobRef> jobs = NewJobsOfFile(printer_, file_, before_, now);
  const bool spooling = std::any_of(jobs.begin(), jobs.end(), [&](const PrintJobRef& job) {
    return std::any_of(now.begin(), now.end(), [&](const QueuedJob& queued) {
      return queued.id == job.id && queued.spooling;
    });
  });
  if (spooling) return std::vector<PrintJobRef>{};
  return jobs;
}

namespace {

// The longest the wait sleeps without a look at the reader, so its output keeps being read.
constexpr milliseconds kLongestSleep = std::chrono::seconds(1);

milliseconds Since(std::chrono::steady_clock::time_point then,
                   std::chrono::steady_clock::time_point now) {
  return std::chrono::duration_cast<milliseconds>(now - then);
}

// The time until the next moment the verdict can change without news from the reader or the
// window: a look at the queue, or one of the limits.
milliseconds NextWake(const ReaderWaitView& view, const ReaderWaitLimits& limits, bool looksDue) {
  milliseconds wake = kLongestSleep;
  if (looksDue) wake = std::min(wake, kQueueLookInterval);
  if (view.sinceClose) {
    wake = std::min(wake, limits.closing - *view.sinceClose);
  } else if (view.readerEnded) {
    wake = std::min(wake, limits.afterReaderEnd - view.sinceReaderEnd);
  } else {
    wake = std::min(wake, limits.reader - view.sinceStart);
  }
  return std::max(wake, milliseconds(1));
}

}  // namespace

ReaderWaitResult WaitForReader(ReaderWaitPorts ports, const std::string& commandLine,
                               const std::string& file) {
  ReaderWaitResult result;
  WaitPorts& wait = ports.wait;
  ReaderWaitView view;
  view.readerEndIsHandOver = ports.readerEndIsHandOver;
  // The queue before the reader starts: a job already there is not the file's.
  view.queueListed = ports.look != nullptr && !ports.readerEndIsHandOver && ports.look->Begin(file);
  auto process = wait.launcher.Start(commandLine, kDefaultWindowStyle, result.outcome.startError);
  if (!process) return result;
  result.outcome.started = true;
  const auto start = wait.clock.Now();
  std::optional<std::chrono::steady_clock::time_point> ended;
  std::optional<std::chrono::steady_clock::time_point> closing;
  auto nextLook = start;
  while (true) {
    const ProcessStatus status = process->Poll();
    auto now = wait.clock.Now();
    if (status.ended && !ended) {
      ended = now;
      result.outcome.exitCode = status.exitCode;
    }
    if (view.queueListed && now >= nextLook) {
      const std::optional<std::vector<PrintJobRef>> spooled = ports.look->Spooled();
      view.queueListed = spooled.has_value();
      if (spooled && !spooled->empty()) {
        view.jobSpooled = true;
        result.jobs = *spooled;
      }
      nextLook = now + kQueueLookInterval;
    }
    wait.pump.Pump();
    if (!closing && wait.closing && wait.closing()) closing = now;
    view.readerEnded = ended.has_value();
    view.sinceStart = Since(start, now);
    view.sinceReaderEnd = ended ? Since(*ended, now) : milliseconds(0);
    view.sinceClose = closing ? std::optional(Since(*closing, now)) : std::nullopt;
    result.verdict = DecideReaderWait(view, ports.limits);
    if (result.verdict != ReaderWaitVerdict::kWait) {
      if (EndsReader(result.verdict, view)) {
        process->Terminate();
        result.outcome.terminated = true;
        result.outcome.exitCode = process->Poll().exitCode;
        ended = now;
      }
      break;
    }
    AwaitEventsOrEnd(wait, *process, ended.has_value(),
                     NextWake(view, ports.limits, view.queueListed));
  }
  result.outcome.standardOutput = process->StandardOutput();
  result.outcome.standardError = process->StandardError();
  if (!ended) result.stillRunning = std::move(process);
  return result;
}

void CloseReaders(WaitPorts ports, std::vector<std::unique_ptr<RunningProcess>>& readers) {
  for (auto& reader : readers) reader->AskToClose();
  const auto start = ports.clock.Now();
  while (true) {
    std::erase_if(readers, [](const auto& reader) { return reader->Poll().ended; });
    if (readers.empty()) return;
    ports.pump.Pump();
    const milliseconds left = kClosingWaitLimit - Since(start, ports.clock.Now());
    if (left <= milliseconds(0)) break;
    AwaitEventsOrEnd(ports, *readers.front(), false, std::min(left, kPollInterval));
  }
  for (auto& reader : readers) reader->Terminate();
  readers.clear();
}

}  // namespace quillmere
