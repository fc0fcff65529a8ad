#include "printing/job_watch.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <thread>

#include "core/scoped_flag.h"

namespace quillmere {
namespace {

constexpr int kReportStyle = kStyleOkOnly + kStyleExclamation;

bool Has(const std::vector<std::string>& reasons, const char* reason) {
  return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A job the print server gave up on because it could not convert the file for the printer.
constexpr const char* kUnpreparedOutcome = "the print server could not prepare it for the printer";

// "stopped (out of paper)", "paused", "does not accept jobs".
std::string WhyNot(const PrinterStatus& status) {
  std::string why;
  if (status.stopped) {
    why = "it is stopped";
  } else if (status.paused) {
    why = "it is paused";
  }
  if (!status.accepting)
    why += why.empty() ? "it does not accept jobs" : " and does not accept jobs";
  if (!status.message.empty()) why += " (" + status.message + ")";
  return why;
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// What the run's job tells of trouble at its printer: the connection's own words, else those of its
// reason; "" when it tells of none.
std::string DeviceTrouble(const std::vector<std::string>& reasons, const std::string& message) {
  static constexpr std::pair<const char*, const char*> kWords[] = {
      {kJobPrinterOffline, "it is offline"},      {kJobPaperOut, "it is out of paper"},
      {kJobPrinterError, "it reports an error"},  {kJobNeedsAttention, "it needs attention"},
      {kJobQueueBlocked, "its queue is blocked"},
  };
  for (const auto& [reason, words] : kWords) {
    if (Has(reasons, reason)) return message.empty() ? words : message;
  }
  return "";
}

std::string FileName(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool CannotPrintNow(const PrinterStatus& status) {
  return status.stopped || status.paused || !status.accepting;
}

std::string CannotPrintQuestion(const std::string& printer, const PrinterStatus& status) {
  // A printer that takes no jobs refuses every file outright; a stopped or paused one keeps them.
  const char* const fate = status.accepting
                               ? "Files printed on it wait in its queue until it prints again."
                               : "It refuses every file printed on it.";
  return "The printer " + Quoted(printer) + " cannot print now: " + WhyNot(status) + ".\r\r" +
         fate + " Print anyway?";
}

std::string JobOutcome(JobState state, const std::vector<std::string>& reasons) {
  switch (state) {
    case JobState::kAborted:
      if (Has(reasons, "document-format-error") || Has(reasons, "document-unprintable-error")) {
        return kUnpreparedOutcome;
      }
      return "the printer could not be reached, and the print server gave up on it";
    case JobState::kCanceled:
      if (Has(reasons, "job-canceled-at-device")) return "it was cancelled at the printer";
      return "it was cancelled on the print server";
    case JobState::kHeld:
      return "it is held in the printer's queue until someone releases it";
    case JobState::kPending:
    case JobState::kProcessing:
    case JobState::kStopped:
    case JobState::kCompleted:
    case JobState::kGone:
      break;
  }
  return "";
}

std::string FileReportText(const std::string& file, const std::string& printer, JobState state,
                           const std::string& outcome) {
  std::string advice;
  switch (state) {
    case JobState::kHeld:
      advice = "Release it in the printer's queue and it prints; or cancel it there.";
      break;
    case JobState::kAborted:
      advice = outcome == kUnpreparedOutcome
                   ? "Print it on another printer, or open it and print it from there."
                   : "Check that the printer is switched on and connected, then print the file "
                     "again.";
      break;
    default:
      advice = "Print the file again if you still want it on paper.";
      break;
  }
  return Quoted(file) + " did not come out on the printer " + Quoted(printer) + ": " + outcome +
         ".\r\r" + advice;
}

std::string StoppedPrinterReportText(const std::string& printer, const PrinterStatus& status,
                                     int waitingFiles) {
  std::string text = "The printer " + Quoted(printer) +
                     (status.paused && !status.stopped ? " is paused" : " has stopped");
  if (!status.message.empty()) text += ": " + status.message;
  text += ".\r\r";
  if (waitingFiles == 1) {
    return text +
           "1 file of this run waits so far in its queue. It prints when the printer is started "
           "again.";
  }
  return text + std::to_string(waitingFiles) +
         " files of this run wait so far in its queue. They print when the printer is started "
         "again.";
}

bool ReportsProblem(const PrinterStatus& status) {
  if (!status.message.empty()) return true;
  return std::any_of(status.reasons.begin(), status.reasons.end(), [](const std::string& reason) {
    return reason != "none" && !reason.ends_with("-report");
  });
}

std::string PrinterProblemReportText(const std::string& printer, const PrinterStatus& status,
                                     int filesNotOut) {
  std::string why = status.message;
  if (why.empty()) {
    for (const std::string& reason : status.reasons) why += (why.empty() ? "" : ", ") + reason;
  }
  const std::string files = filesNotOut == 1
                                ? "1 file of this run is"
                                : std::to_string(filesNotOut) + " files of this run are";
  if (!why.ends_with('.')) why += '.';
  return "The printer " + Quoted(printer) + " does not print: " + why + "\r\r" + files +
         " not out yet. Check that the printer is switched on and connected and has paper; the "
         "files print once it can print again. Or cancel them in its queue.";
}

std::string FollowingEndedReportText(
    const std::vector<std::pair<std::string, std::string>>& files) {
  std::string text =
      "These files of this run had not come out after " +
      std::to_string(std::chrono::duration_cast<std::chrono::minutes>(kJobFollowLimit).count()) +
      " minutes, and Quillmere no longer follows them:\r";
  for (const auto& [file, printer] : files) text += "\r" + Quoted(file) + " on " + Quoted(printer);
  return text + "\r\rLook in the printers' queues for them.";
}

std::vector<PrintJobRef> RequestIdsIn(const std::string& output) {
  static constexpr std::string_view kLead = "request id is ";
  std::vector<PrintJobRef> jobs;
  std::size_t lineStart = 0;
  while (lineStart < output.size()) {
    std::size_t lineEnd = output.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = output.size();
    const std::string_view line(output.data() + lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    if (!line.starts_with(kLead)) continue;
    std::string_view word = line.substr(kLead.size());
    word = word.substr(0, std::min(word.find(' '), word.find('\r')));
    // The printer's name may hold "-" itself: the number follows the last one.
    const auto dash = word.rfind('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == word.size()) continue;
    const std::string_view digits = word.substr(dash + 1);
    if (digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    jobs.push_back({std::string(word.substr(0, dash)), std::stoi(std::string(digits))});
  }
  return jobs;
}

std::vector<PrintJobRef> NewJobsOfFile(const std::string& printer, const std::string& file,
                                       const std::vector<QueuedJob>& before,
                                       const std::vector<QueuedJob>& after) {
  const std::string path = LowerCase(file);
  const std::string name = LowerCase(FileName(file));
  std::vector<PrintJobRef> jobs;
  for (const QueuedJob& queued : after) {
    const bool known = std::any_of(before.begin(), before.end(),
                                   [&](const QueuedJob& old) { return old.id == queued.id; });
    const std::string document = LowerCase(queued.document);
    if (!known && (document == path || document == name || FileName(document) == name)) {
      jobs.push_back({printer, queued.id});
    }
  }
  return jobs;
}

bool JobWatcher::MayPrintOn(const std::string& printer) {
  if (!closed_ && !subscriptions_.contains(printer)) {
    try {
      if (const auto id = jobs_.SubscribeToJobEnds(printer)) subscriptions_[printer] = {*id, 0};
    } catch (const StepError&) {
      // Without events, the server's list of jobs is all there is to go by.
    }
  }
  PrinterStatus status;
  try {
    status = jobs_.ReadPrinterStatus(printer);
  } catch (const StepError&) {
    return true;
  }
  if (!CannotPrintNow(status)) return true;
  const bool anyway =
      messages_.ShowMessage(CannotPrintQuestion(printer, status), kStyleYesNo + kStyleExclamation,
                            kApplicationTitle) == kAnswerYes;
  // The user knows of this stop now: it is told again only after the printer printed again.
  if (anyway) printers_[printer].armed = false;
  return anyway;
}

void JobWatcher::Follow(const std::string& file, const std::vector<PrintJobRef>& jobs) {
  if (closed_) return;
  const auto now = clock_.Now();
  ++handOvers_;
  for (const PrintJobRef& job : jobs) {
    followed_.push_back({file, job, handOvers_});
    // The grace of a printer runs from the first of the run's jobs on it.
    if (printers_.emplace(job.printer, PrinterWatch{}).second)
      printers_[job.printer].progress = now;
  }
  lastHandedOver_ = now;
}

bool JobWatcher::Following() const {
  return !closed_ && std::any_of(followed_.begin(), followed_.end(),
                                 [](const Followed& followed) { return !followed.ended; });
}

void JobWatcher::Close() {
  closed_ = true;
  Forget();
}

JobWatcher::~JobWatcher() {
  // A question under way ends within the connection's own time limits; the program's end waits
  // for it, so no thread is left inside the print server's library as the process ends.
  if (asking_.joinable()) asking_.join();
  if (unsubscribing_.joinable()) unsubscribing_.join();
}

void JobWatcher::Forget() {
  // A question still under way is left to end; its answer is dropped.
  if (inFlight_) abandoned_ = inFlight_;
  inFlight_.reset();
  std::vector<std::int32_t> ids;
  for (const auto& [printer, subscription] : subscriptions_) ids.push_back(subscription.id);
  subscriptions_.clear();
  ended_.clear();
  const auto unsubscribe = [&jobs = jobs_, ids] {
    for (const std::int32_t id : ids) {
      try {
        jobs.Unsubscribe(id);
      } catch (const StepError&) {
        // Its lease ends it.
      }
    }
  };
  if (!ids.empty() && offThread_) {
    if (unsubscribing_.joinable()) unsubscribing_.join();
    unsubscribing_ = std::thread(unsubscribe);
  } else if (!ids.empty()) {
    unsubscribe();
  }
  followed_.clear();
  printers_.clear();
  toldEnded_.clear();
}

JobWatcher::ServerAnswer JobWatcher::Ask(PrintJobs& jobs, const std::vector<PrintJobRef>& asked,
                                         std::map<std::string, Subscription> subscriptions) {
  ServerAnswer answer;
  answer.asked = asked;
  // The events first: a job that ends between the two questions is then still in the server's
  // list, or among the events of the next round.
  for (auto& [printer, subscription] : subscriptions) {
    try {
      for (JobStatus& end : jobs.ReadJobEnds(subscription.id, subscription.seen)) {
        end.job.printer = printer;
        answer.ends.push_back(std::move(end));
      }
      answer.subscriptions[printer] = subscription;
    } catch (const StepError&) {
      // Gone (its lease ran out): the next run on that printer subscribes again.
      answer.lost.push_back(printer);
    }
  }
  try {
    answer.states = jobs.ReadJobStates(asked);
  } catch (const StepError&) {
    answer.reached = false;
    return answer;
  }
  for (const PrintJobRef& job : asked) {
    if (answer.printers.contains(job.printer)) continue;
    try {
      answer.printers[job.printer] = jobs.ReadPrinterStatus(job.printer);
    } catch (const StepError&) {
      answer.printers[job.printer] = std::nullopt;
    }
  }
  return answer;
}

void JobWatcher::Poll() {
  if (polling_ || !Following()) return;
  const auto now = clock_.Now();
  if (!inFlight_ && now - lastHandedOver_ >= kJobFollowLimit) {
    EndAtLimit();
    return;
  }
  if (!inFlight_) {
    if (polled_ && now - lastPoll_ < pause_) return;
    polled_ = true;
    lastPoll_ = now;
    std::vector<PrintJobRef> asked;
    for (const Followed& followed : followed_) {
      if (!followed.ended) asked.push_back(followed.job);
    }
    if (offThread_ && asking_.joinable() && abandoned_) {
      // The question of a following that ended is still under way: one at a time.
      const std::lock_guard<std::mutex> lock(abandoned_->mutex);
      if (!abandoned_->answer) return;
    }
    if (asking_.joinable()) asking_.join();
    abandoned_.reset();
    if (offThread_) {
      // One question at a time, on a thread of its own: the window goes on while the server
      // takes its time. The thread keeps the answer alive should the watcher be gone by then.
      auto slot = std::make_shared<AnswerSlot>();
      inFlight_ = slot;
      asking_ = std::thread([slot, &jobs = jobs_, asked, subscriptions = subscriptions_] {
        ServerAnswer answer = Ask(jobs, asked, subscriptions);
        const std::lock_guard<std::mutex> lock(slot->mutex);
        slot->answer = std::move(answer);
      });
    } else {
      inFlight_ = std::make_shared<AnswerSlot>();
      inFlight_->answer = Ask(jobs_, asked, subscriptions_);
    }
  }
  std::optional<ServerAnswer> answer;
  {
    const std::lock_guard<std::mutex> lock(inFlight_->mutex);
    answer.swap(inFlight_->answer);
  }
  if (!answer) return;
  inFlight_.reset();
  if (asking_.joinable()) asking_.join();  // it has stored its answer: it ends now
  ScopedFlag flag(polling_);
  // A server that cannot be reached is asked again after a pause that grows with each failure.
  // The first failure is asked again after the usual second, each further one after twice the
  // pause before.
  failures_ = answer->reached ? 0 : failures_ + 1;
  pause_ = failures_ <= 1
               ? std::chrono::steady_clock::duration(kJobPollInterval)
               : std::min<std::chrono::steady_clock::duration>(pause_ * 2, kJobPollLongestPause);
  if (answer->reached) Take(*answer);
}

void JobWatcher::Take(const ServerAnswer& answer) {
  const std::vector<JobStatus>& states = answer.states;
  // Subscriptions made while the question was under way stay as they are.
  for (const auto& [printer, subscription] : answer.subscriptions) {
    const auto found = subscriptions_.find(printer);
    if (found != subscriptions_.end() && found->second.id == subscription.id) {
      found->second.seen = subscription.seen;
    }
  }
  for (const std::string& printer : answer.lost) subscriptions_.erase(printer);
  ended_.insert(ended_.end(), answer.ends.begin(), answer.ends.end());
  const auto now = clock_.Now();
  std::vector<std::string> reports;
  std::set<std::string> reportedFiles;
  std::map<std::string, std::set<std::string>> waitingFiles;
  std::map<std::string, bool> progressed;
  std::map<std::string, std::set<std::string>> notOut;
  std::map<std::string, std::string> trouble;  // what the jobs not out tell of their printer
  std::vector<JobStatus> learnt;
  for (Followed& followed : followed_) {
    // A job handed over while the question was under way waits for the next one.
    if (followed.ended ||
        std::find(answer.asked.begin(), answer.asked.end(), followed.job) == answer.asked.end()) {
      continue;
    }
    const auto status = std::find_if(states.begin(), states.end(),
                                     [&](const JobStatus& s) { return s.job == followed.job; });
    JobState state = status == states.end() ? JobState::kGone : status->state;
    std::vector<std::string> reasons =
        status == states.end() ? std::vector<std::string>{} : status->reasons;
    std::string message = status == states.end() ? "" : status->message;
    if (state == JobState::kGone) {
      // A server that keeps no history forgets an ended job at once: its event tells the end.
      const auto end = std::find_if(ended_.begin(), ended_.end(),
                                    [&](const JobStatus& e) { return e.job == followed.job; });
      if (end != ended_.end()) {
        state = end->state;
        reasons = end->reasons;
        message = end->message;
      }
    }
    learnt.push_back({followed.job, state, reasons, message});
    const std::string& printer = followed.job.printer;
    followed.ended = state == JobState::kCompleted || state == JobState::kGone ||
                     state == JobState::kAborted || state == JobState::kCanceled;
    if (followed.ended) {
      PrinterWatch& watch = printers_[printer];
      watch.progress = now;
      watch.problemTold = false;
    } else {
      notOut[printer].insert(followed.file);
      std::string& told = trouble[printer];
      if (told.empty()) told = DeviceTrouble(reasons, message);
    }
    if (state == JobState::kCompleted || state == JobState::kProcessing) progressed[printer] = true;
    if (state == JobState::kPending || state == JobState::kStopped) {
      waitingFiles[printer].insert(followed.file);
    }
    if (state != JobState::kHeld) followed.heldReported = false;
    const std::string outcome = JobOutcome(state, reasons);
    if (outcome.empty() || followed.heldReported) continue;
    if (state == JobState::kHeld) followed.heldReported = true;
    // A file of several jobs is told once: once in each poll, and once for good when its jobs
    // end without printing, however far apart they end.
    if (followed.ended && !toldEnded_.insert(followed.handOver).second) continue;
    if (reportedFiles.insert(followed.file + '\n' + printer).second) {
      reports.push_back(FileReportText(followed.file, printer, state, outcome));
    }
  }

  std::map<std::string, int> waitingCounts;
  for (const auto& [printer, files] : waitingFiles) {
    waitingCounts[printer] = static_cast<int>(files.size());
  }
  CheckPrinters(waitingCounts, progressed, answer, reports);
  CheckProblems(notOut, trouble, answer, reports);
  if (listener_ && !learnt.empty()) {
    std::set<std::string> stopped;
    for (const auto& [printer, status] : answer.printers) {
      if (status && (status->stopped || status->paused)) stopped.insert(printer);
    }
    listener_(learnt, stopped);
  }

  for (const std::string& report : reports) {
    if (closed_) return;
    messages_.ShowMessage(report, kReportStyle, kApplicationTitle);
  }
}

void JobWatcher::CheckProblems(const std::map<std::string, std::set<std::string>>& notOut,
                               const std::map<std::string, std::string>& trouble,
                               const ServerAnswer& answer, std::vector<std::string>& out) {
  const auto now = clock_.Now();
  for (const auto& [printer, files] : notOut) {
    PrinterWatch& watch = printers_[printer];
    if (watch.problemTold || now - watch.progress < kPrinterProblemGrace) continue;
    const auto found = answer.printers.find(printer);
    if (found == answer.printers.end() || !found->second) continue;
    PrinterStatus status = *found->second;
    // A stopped or paused printer has its own report.
    if (status.stopped || status.paused) continue;
    if (!ReportsProblem(status)) {
      // A printer that says nothing is wrong (a switched-off network printer on Windows) may
      // still hold the run's jobs for trouble its jobs tell of.
      const auto told = trouble.find(printer);
      if (told == trouble.end() || told->second.empty()) continue;
      status.message = told->second;
    }
    watch.problemTold = true;
    out.push_back(PrinterProblemReportText(printer, status, static_cast<int>(files.size())));
  }
}

void JobWatcher::EndAtLimit() {
  std::vector<std::pair<std::string, std::string>> files;
  for (const Followed& followed : followed_) {
    const std::pair<std::string, std::string> entry{followed.file, followed.job.printer};
    if (!followed.ended && std::find(files.begin(), files.end(), entry) == files.end()) {
      files.push_back(entry);
    }
  }
  Forget();
  if (files.empty()) return;
  ScopedFlag flag(polling_);
  messages_.ShowMessage(FollowingEndedReportText(files), kReportStyle, kApplicationTitle);
}

void JobWatcher::CheckPrinters(const std::map<std::string, int>& waiting,
                               const std::map<std::string, bool>& progressed,
                               const ServerAnswer& answer, std::vector<std::string>& out) {
  for (const auto& [printer, count] : waiting) {
    const auto found = answer.printers.find(printer);
    if (found == answer.printers.end() || !found->second) continue;
    const PrinterStatus& status = *found->second;
    PrinterWatch& watch = printers_[printer];
    // A printer whose jobs went on meanwhile prints, whatever its state says ("offline" from a
    // port monitor that cannot tell).
    if ((status.stopped || status.paused) && !progressed.contains(printer)) {
      if (watch.armed) out.push_back(StoppedPrinterReportText(printer, status, count));
      watch.armed = false;
    } else if (progressed.contains(printer)) {
      watch.armed = true;
    }
  }
  // A printer with nothing waiting that printed one of the run's files prints again.
  for (const auto& [printer, done] : progressed) {
    if (!waiting.contains(printer)) printers_[printer].armed = true;
  }
}

}  // namespace quillmere
