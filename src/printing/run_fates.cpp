/*
 * Turns the print server's job states into each run row's fate and the mark drawn for it, and
 * offers to cancel the run's waiting jobs. UpdateFates indexes one batch of states by printer and
 * job id, gathers each unsettled row's own states, lets FateOfJobs choose the fate, and Mark
 * passes it to RowMarks only when it changed. OfferToCancelWaiting reads all recorded jobs' states
 * at once, asks once and cancels only the jobs still waiting.
 */
#include "printing/run_fates.h"

#include <algorithm>
#include <map>
#include <set>

#include "printing/job_watch.h"

namespace quillmere {
namespace {

// Pending, held and stopped jobs are the ones offered for cancelling; a processing job does not
// count as waiting here.
bool Waits(JobState state) {
  return state == JobState::kPending || state == JobState::kHeld || state == JobState::kStopped;
}

// The print server's answer, by job: one look-up per job, however many rows the run had.
using JobStates = std::map<std::pair<std::string, std::int32_t>, const JobStatus*>;

// The index holds pointers into `states`, so it is usable only while that vector lives unchanged;
// a job listed twice keeps its last status.
JobStates IndexStates(const std::vector<JobStatus>& states) {
  JobStates index;
  for (const JobStatus& status : states) index[{status.job.printer, status.job.id}] = &status;
  return index;
}

const JobStatus* StateOf(const JobStates& index, const PrintJobRef& job) {
  const auto found = index.find({job.printer, job.id});
  return found == index.end() ? nullptr : found->second;
}

// Returns early when nothing changed, so RowMarks hears only of real changes; with null marks the
// row itself is still updated.
void Mark(RowMarks* marks, RunRow& row, RowFate fate, const std::string& why) {
  if (row.fate == fate && row.why == why) return;
  row.fate = fate;
  row.why = why;
  if (marks != nullptr) marks->MarkRow(row.id, fate, why);
}

}  // namespace

// `why` is added after a colon only for not printed and waiting; an empty `why` adds nothing.
std::string FateText(RowFate fate, const std::string& why) {
  const std::string because = why.empty() ? "" : ": " + why;
  switch (fate) {
    case RowFate::kNone:
      return "";
    case RowFate::kHandedOver:
      return "Handed over to the printer";
    case RowFate::kPrinted:
      return "Printed";
    case RowFate::kNotPrinted:
      return "Not printed" + because;
    case RowFate::kWaiting:
      return "Waiting in the printer's queue" + because;
    case RowFate::kCancelled:
      return "Cancelled";
    case RowFate::kNotStarted:
      return "Not started: the run was stopped before this file";
  }
  return "";
}

const MarkArt& MarkArtOf(RowFate fate) {
  static const MarkArt kArt[] = {
      {0xffffff, false, {}},                                              // none: not drawn
      {0x2f6fb5, true, {{{4, 8}, {11, 8}}, {{8, 5}, {11, 8}, {8, 11}}}},  // handed over: on its way
      {0x2e8b3d, true, {{{4, 8}, {7, 11}, {12, 5}}}},                     // printed: a tick
      {0xc8412f, true, {{{5, 5}, {11, 11}}, {{11, 5}, {5, 11}}}},         // not printed: a cross
      {0xd08a10, true, {{{6, 5}, {6, 11}}, {{10, 5}, {10, 11}}}},         // waiting: a pause
      {0x7a7a7a, true, {{{4, 8}, {12, 8}}}},                              // cancelled: a bar
      {0x8a98ac, false, {}},                                              // not started: a ring
  };
  // Indexed by the enum's value, so the table's rows must keep the enumerators' order, kNone
  // first.
  return kArt[static_cast<std::size_t>(fate)];
}

bool FateUnsettled(RowFate fate) {
  return fate == RowFate::kHandedOver || fate == RowFate::kWaiting;
}

// The first aborted or cancelled job decides at once, whatever the others are. Otherwise a held or
// stopped job, or a pending one on a stopped printer, makes the file wait, with a held job's
// reason in `why`, else "the printer is stopped". With no wait, any pending or processing job, or
// no states at all, gives handed over; only all completed or gone gives printed. E.g. {completed,
// pending} on a running printer is handed over.
RowFate FateOfJobs(const std::vector<JobStatus>& states, bool printerStopped, std::string& why) {
  why.clear();
  bool waiting = false;
  bool onItsWay = false;
  for (const JobStatus& status : states) {
    switch (status.state) {
      case JobState::kAborted:
        why = JobOutcome(status.state, status.reasons);
        return RowFate::kNotPrinted;
      case JobState::kCanceled:
        return RowFate::kCancelled;
      case JobState::kHeld:
        why = JobOutcome(status.state, status.reasons);
        waiting = true;
        break;
      case JobState::kStopped:
        waiting = true;
        break;
      case JobState::kPending:
        waiting = waiting || printerStopped;
        onItsWay = true;
        break;
      case JobState::kProcessing:
        onItsWay = true;
        break;
      case JobState::kCompleted:
      case JobState::kGone:
        break;
    }
  }
  if (waiting) {
    if (why.empty()) why = "the printer is stopped";
    return RowFate::kWaiting;
  }
  return onItsWay || states.empty() ? RowFate::kHandedOver : RowFate::kPrinted;
}

void UpdateFates(const std::vector<JobStatus>& states, const std::set<std::string>& stoppedPrinters,
                 std::vector<RunRow>& rows, RowMarks& marks) {
  const JobStates index = IndexStates(states);
  for (RunRow& row : rows) {
    // Printed, not printed, cancelled and not started rows never change here, and a row with no
    // recorded jobs has nothing to look up.
    if (!FateUnsettled(row.fate) || row.jobs.empty()) continue;
    std::vector<JobStatus> own;
    bool printerStopped = false;
    for (const PrintJobRef& job : row.jobs) {
      const JobStatus* status = StateOf(index, job);
      if (status == nullptr) continue;
      own.push_back(*status);
      // Set when any found job of the row is on a stopped printer, not only a waiting one.
      printerStopped = printerStopped || stoppedPrinters.contains(job.printer);
    }
    // None of the row's jobs was in this answer: its mark stays as it is.
    if (own.empty()) continue;
    std::string why;
    const RowFate fate = FateOfJobs(own, printerStopped, why);
    Mark(&marks, row, fate, why);
  }
}

void OfferToCancelWaiting(PrintJobs& jobs, MessageBoxes& messages, std::vector<RunRow>& rows,
                          RowMarks* marks) {
  std::vector<PrintJobRef> asked;
  for (const RunRow& row : rows) asked.insert(asked.end(), row.jobs.begin(), row.jobs.end());
  // All rows' jobs go into one ReadJobStates call; when it fails, the offer is skipped without a
  // message.
  if (asked.empty()) return;
  std::vector<JobStatus> states;
  try {
    states = jobs.ReadJobStates(asked);
  } catch (const StepError&) {
    return;
  }
  const JobStates index = IndexStates(states);
  // Judged on the states read above, before any cancel, so the jobs asked about are exactly the
  // ones cancelled.
  const auto waits = [&](const PrintJobRef& job) {
    const JobStatus* status = StateOf(index, job);
    return status != nullptr && Waits(status->state);
  };
  std::vector<RunRow*> waiting;
  std::set<std::string> printers;
  for (RunRow& row : rows) {
    if (std::any_of(row.jobs.begin(), row.jobs.end(), waits)) {
      waiting.push_back(&row);
      for (const PrintJobRef& job : row.jobs) {
        if (waits(job)) printers.insert(job.printer);
      }
    }
  }
  if (waiting.empty()) return;
  std::string queue;
  // The set keeps printer names sorted and unique; e.g. {A, B} gives "A, B".
  for (const std::string& printer : printers) queue += (queue.empty() ? "" : ", ") + printer;
  const std::string count = std::to_string(waiting.size());
  const std::string question =
      waiting.size() == 1
          ? "1 file of this run is still waiting in the queue of " + queue + ". Cancel it?"
          : count + " files of this run are still waiting in the queue of " + queue +
                ". Cancel them?";
  if (messages.ShowMessage(question, kStyleYesNo + kStyleQuestion, kApplicationTitle) !=
      kAnswerYes) {
    return;
  }
  std::string failed;
  for (RunRow* row : waiting) {
    // A row is marked cancelled only when each of its waiting jobs was cancelled; its other jobs
    // are not touched. Failures collect, each on a line begun by a carriage return, for one box at
    // the end.
    bool cancelled = true;
    for (const PrintJobRef& job : row->jobs) {
      if (!waits(job)) continue;
      try {
        jobs.CancelJob(job);
      } catch (const StepError& error) {
        cancelled = false;
        failed += "\r\"" + row->file + "\": " + error.what();
      }
    }
    if (cancelled) Mark(marks, *row, RowFate::kCancelled, "");
  }
  if (!failed.empty()) {
    messages.ShowMessage(
        "These files could not be cancelled; cancel them in the printer's queue:" + failed,
        kStyleOkOnly + kStyleExclamation, kApplicationTitle);
  }
}

}  // namespace quillmere
