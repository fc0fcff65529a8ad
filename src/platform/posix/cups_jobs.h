#pragma once

#include "core/platform.h"

namespace quillmere {

// Jobs and printer states from the CUPS print server: a printer's state, state message and
// whether it accepts jobs (one Get-Printer-Attributes), the states of many jobs at once (one
// Get-Jobs over every queue, starting at the lowest job asked about). The reader names its jobs
// itself, so the default printer's queue is never listed here. Every call opens its own
// connection, as CupsPrinters does.
class CupsJobs final : public PrintJobs {
 public:
  PrinterStatus ReadPrinterStatus(const std::string& printer) override;
  std::vector<JobStatus> ReadJobStates(const std::vector<PrintJobRef>& jobs) override;
  std::vector<QueuedJob> ListDefaultQueue(std::string& printer) override;
  void CancelJob(const PrintJobRef& job) override;
  // Create-Printer-Subscriptions (ippget, job-completed), Get-Notifications and
  // Cancel-Subscription.
  std::optional<std::int32_t> SubscribeToJobEnds(const std::string& printer) override;
  std::vector<JobStatus> ReadJobEnds(std::int32_t subscription, std::int32_t& seen) override;
  void Unsubscribe(std::int32_t subscription) override;
};

}  // namespace quillmere
