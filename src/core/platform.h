// The operating-system services the program uses, as plain C++ interfaces. The program's logic
// includes this header; the backends (posix/, win32/) implement it and are linked in by the
// executable and the tests.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ports.h"

namespace quillmere {

struct DirectoryEntry {
  std::string name;          // bare name, native bytes
  bool isDirectory = false;  // the entry is (or links to) a folder
  bool hidden = false;       // hidden or system: a plain directory search does not return it
};

// Identity of a real folder, so a walk that follows links can tell it has been somewhere.
struct FolderId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FolderId&) const = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The path separator of the platform's path syntax.
  virtual char Separator() const = 0;
  // True when a "?" in a name the directory search returns stands for a character the search
  // could not represent, so that no real name holds one and such a name leads nowhere. Where "?"
  // is an ordinary character of names, false.
  virtual bool QuestionMarkIsPlaceholder() const = 0;
  // Every entry of `folder` (given without a trailing separator) in the platform's
  // directory-search order, "." and ".." excluded; nullopt when the folder cannot be listed.
  virtual std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& folder) = 0;
  // True when `path` is, or links to, a folder.
  virtual bool IsDirectory(const std::string& path) = 0;
  // True when the file system can tell the path's last-modification time.
  virtual bool HasModificationTime(const std::string& path) = 0;
  // The identity of the folder at `path` (following links); nullopt when it is not a folder.
  virtual std::optional<FolderId> IdentifyFolder(const std::string& path) = 0;
};

struct ProcessStatus {
  bool ended = false;
  std::int32_t exitCode = 0;
};

// How much of each output stream of a started process is kept: what comes after it is read and
// dropped, so a process that writes without end cannot fill the memory.
inline constexpr std::size_t kProcessOutputLimit = 64 * 1024;

// No end notice to wait on (RunningProcess::EndNotice).
inline constexpr std::intptr_t kNoNotice = -1;

class RunningProcess {
 public:
  virtual ~RunningProcess() = default;
  // Whether the process has ended and, once it has, its exit code. Does not block.
  virtual ProcessStatus Poll() = 0;
  // What the process wrote to its standard output and to its standard error: the first
  // kProcessOutputLimit bytes of each, complete once Poll has said that it ended. "" where the
  // platform does not collect a process's output.
  virtual std::string StandardOutput() = 0;
  virtual std::string StandardError() = 0;
  // Ends the process without its consent, together with what it started alongside it: it is
  // asked first and forced after a short grace. Returns once it has ended; Poll then says so.
  virtual void Terminate() = 0;
  // What signals the process's end, for EventPump::AwaitEvents to wait on together with the
  // window's events (a process descriptor, a process handle); kNoNotice where there is none.
  virtual std::intptr_t EndNotice() { return kNoNotice; }
  // Asks the process to end by itself, as a user closing its windows would; returns at once.
  virtual void AskToClose() {}
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts `commandLine` (program first, double quotes group an argument) as a new process,
  // never through a shell. On failure returns nullptr and sets `errorNumber` to the system's
  // error number.
  virtual std::unique_ptr<RunningProcess> Start(const std::string& commandLine, int windowStyle,
                                                std::int32_t& errorNumber) = 0;
  // The system's own description of an error number that Start reported.
  virtual std::string DescribeStartError(std::int32_t errorNumber) = 0;
};

// Held for as long as the object lives; destroying it lets go.
class RunLock {
 public:
  virtual ~RunLock() = default;
};

// A running process, told apart from any later one that gets the same number: the computer it
// runs on, its number there and when it started (in the system's own units; 0 when unknown).
struct ProcessIdentity {
  std::string host;
  std::int64_t processId = 0;
  std::int64_t startTime = 0;
  bool operator==(const ProcessIdentity&) const = default;
};

// The running copies of this program, so that one copy leaves alone what another copy's print
// run is in the middle of. The default printer is one setting per user, so every copy of the
// user's, in any window and any session, shares one lock kept beside the settings: a run holds it
// from before it reads the default printer until it has put it back, and whatever else changes
// the default takes it first.
class ProgramInstances {
 public:
  virtual ~ProgramInstances() = default;
  // This process's identifier.
  virtual std::int64_t OwnProcessId() = 0;
  // This process: the host name, its identifier and its start time.
  virtual ProcessIdentity OwnIdentity() = 0;
  // Whether a process with this identifier runs on this computer now and, when `startTime` is
  // not 0, started at that time (so a later process that reuses the number is not taken for it).
  virtual bool ProcessRuns(std::int64_t processId, std::int64_t startTime) = 0;
  // Takes the user's print-run lock; nullptr while it is held, by another copy or by this one.
  // The system lets go of it when the holder ends, however it ends. When the lock cannot be
  // taken for another reason (no folder to keep it in, a file system without locks), throws
  // StepError saying why: a lock that guards nothing is never handed out.
  virtual std::unique_ptr<RunLock> TryLockRuns() = 0;
};

class SpecialFolders {
 public:
  virtual ~SpecialFolders() = default;
  // The path of a shell special folder (without trailing separator), "" when there is none.
  virtual std::string GetSpecialFolderPath(std::int32_t folderId) = 0;
};

// Which printer is the default and where that comes from, so that exactly that can be put back.
struct DefaultPrinterState {
  std::string name;        // the printer in force; "" when there is no default printer at all
  bool ownChoice = false;  // the user's own setting names it (rather than the system's default)
  bool operator==(const DefaultPrinterState&) const = default;
};

// Printers as the system knows them. Failures throw StepError (core/ports.h) with the system's
// error number and a readable description.
class PrinterService {
 public:
  virtual ~PrinterService() = default;
  virtual std::vector<std::string> ListPrinters() = 0;
  // The default printer in force for this user. Having none is an answer, not a failure.
  virtual DefaultPrinterState ReadDefaultPrinterState() = 0;
  // Makes `name` this user's own default printer; an empty or unknown name fails.
  virtual void SetDefaultPrinter(const std::string& name) = 0;
  // Puts back a state that ReadDefaultPrinterState gave: the user's own choice of that printer,
  // or no choice of the user's (the system's default, or none, is in force again).
  virtual void RestoreDefaultPrinterState(const DefaultPrinterState& state) = 0;
  // Whether two printer names name the same printer: exactly equal, or, where the system takes
  // names without letter case (Windows), equal letter case aside.
  virtual bool SamePrinter(const std::string& a, const std::string& b) const { return a == b; }
};

// One print job on the print server: the printer (queue) it went to and its number there.
struct PrintJobRef {
  std::string printer;
  std::int32_t id = 0;
  bool operator==(const PrintJobRef&) const = default;
};

// Where a print job stands, in the print server's terms.
enum class JobState {
  kPending,     // waiting its turn in the queue
  kHeld,        // kept in the queue until someone releases it
  kProcessing,  // being sent to the printer
  kStopped,     // started, then stopped together with its printer
  kCanceled,    // removed from the queue before it was printed
  kAborted,     // given up by the print server: it could not be printed
  kCompleted,   // sent to the printer in full
  kGone,        // the print server no longer knows it (its history was cleared)
};

struct JobStatus {
  PrintJobRef job;
  JobState state = JobState::kGone;
  // The server's reasons for that state, as its keywords ("aborted-by-system",
  // "job-hold-until-specified", "job-canceled-at-device", ...).
  std::vector<std::string> reasons;
  // What the printer's connection says of the job ("The printer is not responding."), may be empty.
  std::string message{};
};

// The reasons of a job that waits on trouble at its printer, where the system tells that per job
// (the Windows spooler): the printer is offline, out of paper, in error, needs someone's help, or
// its queue is blocked.
inline constexpr const char* kJobPrinterOffline = "printer-offline";
inline constexpr const char* kJobPaperOut = "printer-out-of-paper";
inline constexpr const char* kJobPrinterError = "printer-error";
inline constexpr const char* kJobNeedsAttention = "printer-needs-attention";
inline constexpr const char* kJobQueueBlocked = "printer-queue-blocked";

// Whether a printer prints now, and what its print server says about it.
struct PrinterStatus {
  PrinterStatus(bool isStopped = false, bool isPaused = false, bool isAccepting = true,
                std::string stateMessage = "", std::vector<std::string> stateReasons = {})
      : stopped(isStopped),
        paused(isPaused),
        accepting(isAccepting),
        message(std::move(stateMessage)),
        reasons(std::move(stateReasons)) {}

  bool stopped = false;   // stopped by the server or its owner; jobs wait in its queue
  bool paused = false;    // paused in the system's queue window; jobs wait in its queue
  bool accepting = true;  // takes new jobs
  std::string message;    // the server's state message ("out of paper"), may be empty
  // The server's keywords for the printer's state ("media-empty-error", "offline-report"),
  // "none" left out.
  std::vector<std::string> reasons;
};

// A job in a printer's queue, as the system's queue window lists it.
struct QueuedJob {
  std::int32_t id = 0;
  std::string document;   // the name the program that printed it gave the document
  bool spooling = false;  // still being written into the queue
  bool operator==(const QueuedJob&) const = default;
};

// The print server's jobs and printers, asked so that a run can follow what became of its files.
// Failures (no print server) throw StepError.
class PrintJobs {
 public:
  virtual ~PrintJobs() = default;
  virtual PrinterStatus ReadPrinterStatus(const std::string& printer) = 0;
  // The states of all these jobs, in one request to the print server; a job it does not know is
  // kGone.
  virtual std::vector<JobStatus> ReadJobStates(const std::vector<PrintJobRef>& jobs) = 0;
  // The jobs in the default printer's queue now, and that printer's name in `printer`. For
  // systems whose reader does not say which job it made; elsewhere empty.
  virtual std::vector<QueuedJob> ListDefaultQueue(std::string& printer) = 0;
  // Cancels one job, as the user who printed it: never another user's job. A job that cannot be
  // cancelled (it has ended, it is not the user's, the server is away) throws StepError; a
  // server that cannot cancel at all says so the same way.
  virtual void CancelJob(const PrintJobRef& /*job*/) {
    throw StepError(445, "Object doesn't support this action");
  }
  // Asks the print server to record the end of every job on `printer` as an event this program
  // reads later (an IPP subscription with the pull method), so that a job's end is known also
  // where the server forgets ended jobs at once. The subscription's number; nullopt where the
  // system has no such events.
  virtual std::optional<std::int32_t> SubscribeToJobEnds(const std::string& /*printer*/) {
    return std::nullopt;
  }
  // The job ends the subscription recorded after event number `seen` (the printer left empty);
  // `seen` moves on to the last one read. Throws StepError when the subscription is gone.
  virtual std::vector<JobStatus> ReadJobEnds(std::int32_t /*subscription*/,
                                             std::int32_t& /*seen*/) {
    return {};
  }
  // Ends a subscription.
  virtual void Unsubscribe(std::int32_t /*subscription*/) {}
};

}  // namespace quillmere

namespace quillmere {

// The running system's services, created once at start-up by the backend linked in.
struct PlatformServices {
  std::unique_ptr<FileSystem> fs;
  std::unique_ptr<ProcessLauncher> launcher;
  std::unique_ptr<SpecialFolders> specialFolders;
  std::unique_ptr<PrinterService> printers;
  std::unique_ptr<ProgramInstances> instances;
  std::unique_ptr<PrintJobs> jobs;
  std::string programFolder;  // the executable's folder, without trailing separator
  // Whether the reader's exit status has a defined meaning: on Linux the reader is the program's
  // own stand-in, whose statuses name the failure; another reader's status is not examined.
  bool readerStatusMeaningful = false;
};

// Prepares this process before any thread starts (the toolkit starts some): on Linux, LPDEST and
// PRINTER would outrank the user's default printer for libcups here and in every reader started,
// so they are removed from the environment.
void PrepareProcess();

PlatformServices CreatePlatformServices();

// The process's current folder, as the program writes paths (on Windows its UTF-8); "" when it
// cannot be told (it was removed, say).
std::string CurrentFolder();

// Requests from outside the program to end it (on Linux: SIGTERM at logout or shutdown, SIGHUP
// when its terminal goes away, SIGINT from Ctrl+C), turned into bytes on a pipe whose read end
// this returns, so the event loop takes them up like any other close request; nothing but that
// write happens inside the signal handler. The handling stays in place, so a second request
// cannot cut short what the first set in motion. -1 where the platform delivers such requests
// as window messages instead.
int WatchCloseSignals();

// Takes up every request announced so far, so the pipe reads empty until the next one.
void DrainCloseSignals();

}  // namespace quillmere
