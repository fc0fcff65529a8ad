#pragma once

#include "core/platform.h"

namespace quillmere {

// Jobs and printer states from the Windows spooler. A printer's status bits become stopped
// (offline, out of paper, an error, ...) or paused, with the matching words as its state message;
// a printer being deleted does not accept jobs. A job's status bits become its state: paused is
// held, deleting or deleted is cancelled, printed is completed; a job that has left the queue is
// gone, since the spooler keeps no history. One EnumJobsW per printer answers for all its jobs.
// Failures throw StepError with the Win32 error number.
class Win32Jobs final : public PrintJobs {
 public:
  PrinterStatus ReadPrinterStatus(const std::string& printer) override;
  std::vector<JobStatus> ReadJobStates(const std::vector<PrintJobRef>& jobs) override;
  // The real reader says nothing of the jobs it makes: they are found in the default printer's
  // queue.
  std::vector<QueuedJob> ListDefaultQueue(std::string& printer) override;
  // The spooler lets a user delete only the user's own jobs.
  void CancelJob(const PrintJobRef& job) override;
};

}  // namespace quillmere
