#pragma once

#include <cstdint>
#include <string>

#include "core/platform.h"

namespace quillmere {

// A printer's spooler status bits (PRINTER_INFO_2's Status) as its state: stopped by trouble at
// the device (out of paper, a jam, an error, ...) or paused, with the matching words as its state
// message; a printer that cannot be reached (offline, not available) is not stopped but keeps
// those words; a printer being deleted does not accept jobs.
PrinterStatus PrinterStatusOf(std::uint32_t status);

// A job's spooler status bits and its port monitor's text (JOB_INFO_1's pStatus) as its state:
// paused is held, deleting or deleted is cancelled, printed is completed, trouble at the device
// is stopped; each trouble (offline, out of paper, an error, needing someone, a blocked queue)
// is one of its reasons, and the text its message. The printer is left empty.
JobStatus JobStatusOf(std::uint32_t status, const std::string& text);

// Jobs and printer states from the Windows spooler, as the two functions above read them; a job
// that has left the queue is gone, since the spooler keeps no history. One EnumJobsW per printer
// answers for all its jobs. Failures throw StepError with the Win32 error number.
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
