// The wait for one file's reader: when a file counts as handed to the printer, whatever the reader
// does after printing (it ends, it stays running, or it hands the file to a reader already running
// and ends at once), and when the wait gives up on it.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/process_wait.h"
#include "core/settings.h"

namespace quillmere {

// How long the file's job may take to appear once its reader has ended.
inline constexpr auto kJobAfterReaderEndLimit = std::chrono::seconds(15);
// How long a reader may print one file; the settings value ReaderWaitSeconds changes it.
inline constexpr int kDefaultReaderWaitSeconds = 120;
// How often the queue is looked at for the file's job while the reader prints.
inline constexpr auto kQueueLookInterval = std::chrono::milliseconds(100);
// The error number of a file the wait gave up on.
inline constexpr std::int32_t kReaderWaitError = 1460;

// The limit that ReaderWaitSeconds holds: a whole number of seconds from 1 up; anything else is
// the default.
std::chrono::seconds ReaderWaitLimit(Settings& settings);

struct ReaderWaitLimits {
  std::chrono::milliseconds reader = std::chrono::seconds(kDefaultReaderWaitSeconds);
  std::chrono::milliseconds afterReaderEnd = kJobAfterReaderEndLimit;
  std::chrono::milliseconds closing = kClosingWaitLimit;
};

// What the wait knows at one moment.
struct ReaderWaitView {
  bool readerEnded = false;
  // The reader is the program's own, which ends once it has handed the file over.
  bool readerEndIsHandOver = false;
  // The file's job can be looked for in the printer's queue.
  bool queueListed = false;
  // The file's job is in the queue and has finished spooling.
  bool jobSpooled = false;
  std::chrono::milliseconds sinceStart{};
  std::chrono::milliseconds sinceReaderEnd{};
  std::optional<std::chrono::milliseconds> sinceClose;  // set once the program is closing
};

enum class ReaderWaitVerdict {
  kWait,
  kHandedOver,        // the job is in the queue, or the reader's end is all there is to tell
  kReaderEndedNoJob,  // the reader ended and no job of the file appeared
  kReaderTooLong,     // the reader still had not handed the file over at the limit
  kUntold,            // the limit passed where neither the queue nor the reader can tell
  kClosed,            // the program is closing: the wait ends without a report
};

ReaderWaitVerdict DecideReaderWait(const ReaderWaitView& view, const ReaderWaitLimits& limits);

// Whether the wait ends the reader with that verdict: one of the program's own still running at a
// close or at the limit. Another reader is left running, to be asked to close (CloseReaders).
bool EndsReader(ReaderWaitVerdict verdict, const ReaderWaitView& view);

// The file's print job in the printer's queue, looked for while its reader prints.
class FileJobLook {
 public:
  virtual ~FileJobLook() = default;
  // Notes the jobs in the queue before the reader starts; false when the queue cannot be listed,
  // so that nothing can be learnt from it for this file.
  virtual bool Begin(const std::string& file) = 0;
  // The file's new jobs once they have appeared and all finished spooling, else none; nullopt
  // when the queue can no longer be listed.
  virtual std::optional<std::vector<PrintJobRef>> Spooled() = 0;
  // The queue's printer, as the report names it.
  virtual std::string Printer() const = 0;
};

// The look through the default printer's queue (the run's chosen printer), matching the file's
// path or name as the document name, letter case aside.
class QueueJobLook final : public FileJobLook {
 public:
  explicit QueueJobLook(PrintJobs& jobs) : jobs_(jobs) {}
  bool Begin(const std::string& file) override;
  std::optional<std::vector<PrintJobRef>> Spooled() override;
  std::string Printer() const override { return printer_; }

 private:
  PrintJobs& jobs_;
  std::string file_;
  std::string printer_;
  std::vector<QueuedJob> before_;
};

struct ReaderWaitPorts {
  WaitPorts wait;
  FileJobLook* look = nullptr;  // none: the queue is not looked at
  bool readerEndIsHandOver = false;
  ReaderWaitLimits limits;
};

struct ReaderWaitResult {
  ProcessOutcome outcome;
  ReaderWaitVerdict verdict = ReaderWaitVerdict::kHandedOver;
  std::vector<PrintJobRef> jobs;  // the file's jobs as the queue showed them
  // The reader, when it was still running as the wait ended.
  std::unique_ptr<RunningProcess> stillRunning;
};

// Starts the reader for `file` and waits, with the window's events running, until the decision
// above ends the wait: the process's end and the window's events wake it at once; the queue is
// looked at every kQueueLookInterval.
ReaderWaitResult WaitForReader(ReaderWaitPorts ports, const std::string& commandLine,
                               const std::string& file);

// Asks readers left running to close, waits for them at most kClosingWaitLimit with the window's
// events running, then ends the ones still there.
void CloseReaders(WaitPorts ports, std::vector<std::unique_ptr<RunningProcess>>& readers);

}  // namespace quillmere
