#include "platform/win32/win32_jobs.h"

#include <windows.h>
// windows.h first: the spooler header builds on it.
#include <winspool.h>
// The spooler header's name for SetDefaultPrinterW would rename the printer service's own method.
#undef SetDefaultPrinter

#include <algorithm>
#include <map>
#include <memory>

#include "core/ports.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_printers.h"

namespace quillmere {
namespace {

// A queue changing between the size query and the listing needs another round; a few are plenty.
constexpr int kListAttempts = 4;
// More jobs than any queue of a run holds.
constexpr DWORD kMostJobs = 10000;

struct PrinterCloser {
  void operator()(HANDLE printer) const noexcept { ClosePrinter(printer); }
};
using UniquePrinter = std::unique_ptr<void, PrinterCloser>;

[[noreturn]] void ThrowLastError() {
  const DWORD error = GetLastError();
  throw StepError(static_cast<std::int32_t>(error), SystemMessage(error));
}

UniquePrinter Open(const std::string& name) {
  const std::optional<std::wstring> wide = ToWideName(name);
  if (!wide || wide->empty()) {
    throw StepError(ERROR_INVALID_PRINTER_NAME, SystemMessage(ERROR_INVALID_PRINTER_NAME));
  }
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(wide->c_str()), &printer, nullptr)) ThrowLastError();
  return UniquePrinter(printer);
}

// Calls `fill(buffer, size, needed)` until the buffer is large enough.
template <typename Fill>
std::vector<BYTE> Filled(Fill fill) {
  std::vector<BYTE> buffer;
  for (int attempt = 0;; ++attempt) {
    DWORD needed = 0;
    if (fill(buffer.empty() ? nullptr : buffer.data(), static_cast<DWORD>(buffer.size()),
             &needed)) {
      return buffer;
    }
    // Wine's spooler lists no jobs: it fails and asks for no room.
    if (needed == 0) {
      throw StepError(ERROR_NOT_SUPPORTED, "The spooler does not list the jobs of its printers.");
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || attempt + 1 == kListAttempts) {
      ThrowLastError();
    }
    buffer.resize(needed);
  }
}

template <typename Info>
std::vector<Info> Jobs(HANDLE printer, DWORD level) {
  DWORD count = 0;
  const std::vector<BYTE> buffer = Filled([&](BYTE* data, DWORD size, DWORD* needed) {
    return EnumJobsW(printer, 0, kMostJobs, level, data, size, needed, &count);
  });
  const auto* jobs = reinterpret_cast<const Info*>(buffer.data());
  return std::vector<Info>(jobs, jobs + count);
}

JobState StateOf(DWORD status) {
  // A printed job is shown as being deleted on its way out of the queue: it was not cancelled.
  if (status & (JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE)) return JobState::kCompleted;
  if (status & (JOB_STATUS_DELETING | JOB_STATUS_DELETED)) return JobState::kCanceled;
  if (status & JOB_STATUS_PAUSED) return JobState::kHeld;
  if (status & (JOB_STATUS_ERROR | JOB_STATUS_OFFLINE | JOB_STATUS_PAPEROUT |
                JOB_STATUS_USER_INTERVENTION | JOB_STATUS_BLOCKED_DEVQ)) {
    return JobState::kStopped;
  }
  if (status & (JOB_STATUS_PRINTING | JOB_STATUS_SPOOLING)) return JobState::kProcessing;
  return JobState::kPending;
}

// A printer with any of these cannot be reached: switched off, or its network is away.
constexpr DWORD kUnreachable = PRINTER_STATUS_OFFLINE | PRINTER_STATUS_NOT_AVAILABLE;

// The printer's trouble in words, most telling first.
std::string TroubleOf(DWORD status) {
  static constexpr std::pair<DWORD, const char*> kWords[] = {
      {PRINTER_STATUS_PAPER_OUT, "out of paper"},
      {PRINTER_STATUS_PAPER_JAM, "paper jam"},
      {PRINTER_STATUS_NO_TONER, "out of toner"},
      {PRINTER_STATUS_DOOR_OPEN, "door open"},
      {PRINTER_STATUS_OFFLINE, "offline"},
      {PRINTER_STATUS_NOT_AVAILABLE, "not available"},
      {PRINTER_STATUS_OUTPUT_BIN_FULL, "output bin full"},
      {PRINTER_STATUS_PAPER_PROBLEM, "paper problem"},
      {PRINTER_STATUS_USER_INTERVENTION, "needs attention"},
      {PRINTER_STATUS_ERROR, "error"},
  };
  for (const auto& [bit, words] : kWords) {
    if (status & bit) return words;
  }
  return "";
}

}  // namespace

PrinterStatus PrinterStatusOf(std::uint32_t status) {
  PrinterStatus result;
  result.message = TroubleOf(status);
  // A printer that cannot be reached is no stop: it has its message, told once the run's jobs
  // made no progress for a while. Port monitors say "offline" also of printers that print on.
  result.stopped = !result.message.empty() && (status & kUnreachable) == 0;
  result.paused = (status & PRINTER_STATUS_PAUSED) != 0;
  result.accepting = (status & PRINTER_STATUS_PENDING_DELETION) == 0;
  return result;
}

JobStatus JobStatusOf(std::uint32_t status, const std::string& text) {
  static constexpr std::pair<DWORD, const char*> kReasons[] = {
      {JOB_STATUS_OFFLINE, kJobPrinterOffline},
      {JOB_STATUS_PAPEROUT, kJobPaperOut},
      {JOB_STATUS_ERROR, kJobPrinterError},
      {JOB_STATUS_USER_INTERVENTION, kJobNeedsAttention},
      {JOB_STATUS_BLOCKED_DEVQ, kJobQueueBlocked},
  };
  JobStatus result{{}, StateOf(status), {}, text};
  for (const auto& [bit, reason] : kReasons) {
    if (status & bit) result.reasons.push_back(reason);
  }
  return result;
}

PrinterStatus Win32Jobs::ReadPrinterStatus(const std::string& printer) {
  const UniquePrinter opened = Open(printer);
  const std::vector<BYTE> buffer = Filled([&](BYTE* data, DWORD size, DWORD* needed) {
    return GetPrinterW(opened.get(), 2, data, size, needed);
  });
  return PrinterStatusOf(reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->Status);
}

std::vector<JobStatus> Win32Jobs::ReadJobStates(const std::vector<PrintJobRef>& jobs) {
  std::map<std::string, std::map<DWORD, JobStatus>> queues;  // printer -> job id -> status
  for (const PrintJobRef& job : jobs) {
    if (queues.contains(job.printer)) continue;
    auto& queue = queues[job.printer];
    try {
      const UniquePrinter opened = Open(job.printer);
      for (const JOB_INFO_1W& info : Jobs<JOB_INFO_1W>(opened.get(), 1)) {
        queue[info.JobId] =
            JobStatusOf(info.Status, info.pStatus == nullptr ? "" : ToUtf8(info.pStatus));
      }
    } catch (const StepError& error) {
      // A printer removed or renamed since has taken its jobs with it; the other printers' jobs
      // are still told. Any other failure is the spooler's: nothing is known this time.
      if (error.Number() != ERROR_INVALID_PRINTER_NAME) throw;
    }
  }
  std::vector<JobStatus> states;
  for (const PrintJobRef& job : jobs) {
    const auto& queue = queues[job.printer];
    const auto found = queue.find(static_cast<DWORD>(job.id));
    states.push_back(found == queue.end() ? JobStatus{} : found->second);
    states.back().job = job;
  }
  return states;
}

std::vector<QueuedJob> Win32Jobs::ListDefaultQueue(std::string& printer) {
  printer = Win32Printers().ReadDefaultPrinterState().name;
  if (printer.empty()) return {};
  const UniquePrinter opened = Open(printer);
  std::vector<QueuedJob> queue;
  for (const JOB_INFO_1W& info : Jobs<JOB_INFO_1W>(opened.get(), 1)) {
    queue.push_back({static_cast<std::int32_t>(info.JobId),
                     info.pDocument == nullptr ? "" : ToUtf8(info.pDocument),
                     (info.Status & JOB_STATUS_SPOOLING) != 0});
  }
  return queue;
}

void Win32Jobs::CancelJob(const PrintJobRef& job) {
  const UniquePrinter opened = Open(job.printer);
  if (!SetJobW(opened.get(), static_cast<DWORD>(job.id), 0, nullptr, JOB_CONTROL_DELETE)) {
    ThrowLastError();
  }
}

}  // namespace quillmere
