// Following the print jobs a run's files became, so that the user learns when a file does not come
// out: a printer that cannot print before the run starts, files aborted, cancelled or held on the
// print server, and a printer that stops with the run's files in its queue.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/platform.h"
#include "core/ports.h"

namespace quillmere {

// The print server is asked at most this often, and the run's jobs are followed at most this long
// after the last file was handed over.
inline constexpr auto kJobPollInterval = std::chrono::seconds(1);
inline constexpr auto kJobFollowLimit = std::chrono::minutes(30);
// The longest pause between questions while the print server cannot be reached.
inline constexpr auto kJobPollLongestPause = std::chrono::seconds(32);
// How long the run's jobs may make no progress on a printer that reports a problem before the
// user is told.
inline constexpr auto kPrinterProblemGrace = std::chrono::seconds(60);

// Whether the printer's print server reports something that keeps it from printing (it cannot be
// reached, is offline, out of paper, jammed ...): a state message or a reason that is more than a
// report.
bool ReportsProblem(const PrinterStatus& status);

// The report of a printer whose jobs made no progress for the grace period while it reports a
// problem: the printer, the server's message, the run's files not out yet, what to do.
std::string PrinterProblemReportText(const std::string& printer, const PrinterStatus& status,
                                     int filesNotOut);

// The last report when following ends at its limit with files not out yet: each file and its
// printer.
std::string FollowingEndedReportText(const std::vector<std::pair<std::string, std::string>>& files);

// Whether files sent to a printer in this state would wait in its queue instead of printing.
bool CannotPrintNow(const PrinterStatus& status);

// The question before a run on a printer that cannot print now: it names the printer and the
// print server's reason, and asks whether to print anyway.
std::string CannotPrintQuestion(const std::string& printer, const PrinterStatus& status);

// What became of a job in the user's words ("it was cancelled on the print server"), or "" when
// there is nothing to tell: the job printed, or is on its way, or waits on its printer (which the
// printer's own report covers).
std::string JobOutcome(JobState state, const std::vector<std::string>& reasons);

// The report of one file that did not come out: the file, the printer, what happened and what to
// do about it.
std::string FileReportText(const std::string& file, const std::string& printer, JobState state,
                           const std::string& outcome);

// The report of a printer that stopped with `waitingFiles` of the run's files in its queue when
// it is shown ("so far": more of the run's files may follow them).
std::string StoppedPrinterReportText(const std::string& printer, const PrinterStatus& status,
                                     int waitingFiles);

// The jobs a reader announced on its standard output, one line "request id is PRINTER-ID ..." per
// job.
std::vector<PrintJobRef> RequestIdsIn(const std::string& output);

// The jobs of `printer` that appeared in its queue between `before` and `after` and carry the
// document name of `file` (its full path or its file name, letter case aside).
std::vector<PrintJobRef> NewJobsOfFile(const std::string& printer, const std::string& file,
                                       const std::vector<QueuedJob>& before,
                                       const std::vector<QueuedJob>& after);

// Follows every job handed to it until it ends, asking the print server in one request for all of
// them each time it is polled (at most once a second), and tells the user in a message box of:
// a file whose job was aborted, cancelled or held (once per file), a printer that stopped with
// files waiting (once, and again only after it printed again and stopped again), and a printer
// on which the run's jobs made no progress (no job ended) for kPrinterProblemGrace while it
// reports a problem, or its jobs of the run tell of trouble at it (once, and again only after a
// job ended there). Jobs that complete say
// nothing. Before a run the watcher subscribes to the printer's job ends, so a job that a server
// without history forgets at once is still told by its event; later runs on that printer read the
// same subscription, which is cancelled when following ends at its limit or the window closes.
// Following ends 30 minutes after the last file was handed over, with one last report of
// the files not out yet, and at once when the window closes. A print server that cannot be
// reached is asked again next time.
class JobWatcher {
 public:
  // With `offThread`, the print server is asked on a thread of its own, one question at a time,
  // and Poll takes up the answer once it has come: the window never waits for the server.
  JobWatcher(PrintJobs& jobs, MessageBoxes& messages, Clock& clock, bool offThread = false)
      : jobs_(jobs), messages_(messages), clock_(clock), offThread_(offThread) {}
  JobWatcher(const JobWatcher&) = delete;
  JobWatcher& operator=(const JobWatcher&) = delete;
  ~JobWatcher();

  // Before a run: true when it may go on. A printer that cannot print now is named in a question;
  // "No" answers false; after "Yes" that stop counts as told. When the printer's state cannot be
  // read the run goes on, and the switch to it says what is wrong.
  bool MayPrintOn(const std::string& printer);
  // The jobs `file` became; from now on they are followed.
  void Follow(const std::string& file, const std::vector<PrintJobRef>& jobs);
  // Asks the print server and shows what there is to tell; returns at once when asked again
  // within a second, when nothing is followed, or while its own report is open.
  void Poll();
  // The window closes: nothing is asked or shown any more.
  void Close();
  // Whether jobs are still being followed.
  bool Following() const;
  // Told, with each answer of the print server taken, the state of every job it asked about (for
  // a job the server already forgot, the end its event told) and the printers that are stopped
  // or paused: what the list's marks show, learnt without asking the server again.
  using StatesListener = std::function<void(const std::vector<JobStatus>& states,
                                            const std::set<std::string>& stoppedPrinters)>;
  void ListenToStates(StatesListener listener) { listener_ = std::move(listener); }

 private:
  struct Followed {
    std::string file;
    PrintJobRef job;
    int handOver = 0;  // the jobs of one file handed over share it
    bool ended = false;
    bool heldReported = false;
  };
  struct PrinterWatch {
    bool armed = true;  // a stop is reported; false from a report until the printer prints again
    std::chrono::steady_clock::time_point progress{};  // a job of the run ended, or the first came
    bool problemTold = false;                          // since that progress
  };

  // A subscription to a printer's job ends, and the last of its events read.
  struct Subscription {
    std::int32_t id = 0;
    std::int32_t seen = 0;
  };
  // What one round of questions to the print server learnt.
  struct ServerAnswer {
    bool reached = true;
    std::vector<PrintJobRef> asked;
    std::vector<JobStatus> states;
    std::map<std::string, std::optional<PrinterStatus>> printers;  // nullopt: could not be read
    std::map<std::string, Subscription> subscriptions;             // read on: the events seen now
    std::vector<JobStatus> ends;                                   // jobs whose end an event told
    std::vector<std::string> lost;  // printers whose subscription is gone
  };
  struct AnswerSlot {
    std::mutex mutex;
    std::optional<ServerAnswer> answer;
  };

  static ServerAnswer Ask(PrintJobs& jobs, const std::vector<PrintJobRef>& asked,
                          std::map<std::string, Subscription> subscriptions);
  void Take(const ServerAnswer& answer);
  void Forget();
  void CheckPrinters(const std::map<std::string, int>& waiting,
                     const std::map<std::string, bool>& progressed, const ServerAnswer& answer,
                     std::vector<std::string>& out);
  void CheckProblems(const std::map<std::string, std::set<std::string>>& notOut,
                     const std::map<std::string, std::string>& trouble, const ServerAnswer& answer,
                     std::vector<std::string>& out);
  void EndAtLimit();

  PrintJobs& jobs_;
  MessageBoxes& messages_;
  Clock& clock_;
  std::vector<Followed> followed_;
  std::map<std::string, PrinterWatch> printers_;
  std::set<int> toldEnded_;  // the hand-overs whose file was told it did not come out
  int handOvers_ = 0;
  std::chrono::steady_clock::time_point lastHandedOver_{};
  std::chrono::steady_clock::time_point lastPoll_{};
  std::chrono::steady_clock::duration pause_ = kJobPollInterval;  // grows while the server is away
  int failures_ = 0;  // questions in a row that found no print server
  bool offThread_ = false;
  std::shared_ptr<AnswerSlot> inFlight_;               // the question under way
  std::thread asking_;                                 // asks it
  std::shared_ptr<AnswerSlot> abandoned_;              // a question under way when following ended
  std::thread unsubscribing_;                          // ends the subscriptions at the close
  std::map<std::string, Subscription> subscriptions_;  // by printer
  std::vector<JobStatus> ended_;  // job ends told by events, for jobs the server forgets at once
  StatesListener listener_;
  bool polled_ = false;
  bool polling_ = false;
  bool closed_ = false;
};

}  // namespace quillmere
