#include "printing/print_run.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/messages.h"
#include "core/process_wait.h"
#include "core/scoped_flag.h"
#include "printing/default_printer.h"
#include "printing/error_report.h"
#include "printing/run_record.h"

namespace quillmere {
namespace {

// The next row of the run: the first row, in the list's order of this moment, that was in the
// list when the run began and has not been printed yet.
struct NextRow {
  int position = 0;
  std::uint64_t id = 0;
  int remaining = 0;  // rows of the run still in the list and not printed, this one included
};

std::optional<NextRow> FindNextRow(const FileRows& rows,
                                   const std::unordered_set<std::uint64_t>& unprinted) {
  std::optional<NextRow> next;
  int remaining = 0;
  const int count = rows.RowCount();
  for (int position = 1; position <= count; ++position) {
    const std::uint64_t id = rows.RowId(position);
    if (unprinted.count(id) == 0) continue;
    ++remaining;
    if (!next) next = NextRow{position, id, 0};
  }
  if (next) next->remaining = remaining;
  return next;
}

// One run with the user's run lock held, from reading the default printer to putting it back.
class LockedRun {
 public:
  LockedRun(PrintRunPorts ports, RunControl& control, std::unique_ptr<RunLock> lock)
      : ports_(ports), control_(control), lock_(std::move(lock)) {}

  void Run() {
    if (!LeftRecordMaySettle()) {
      lock_.reset();
      ports_.messages.ShowMessage(kRunLockedMessage, kStyleExclamation, kApplicationTitle);
      return;
    }
    // A record left by a run that ended without putting its default back holds the user's own
    // default: that is what this run puts back, never a printer only a run chose.
    const std::optional<RunRecord> left = SettleLeftRecord(ports_.printers, ports_.settings);
    std::optional<DefaultPrinterState> saved;
    if (left) {
      saved = left->earlier;
    } else {
      // A default that cannot be read leaves nothing to put back: no switch then. GetDefaultPrinter
      // has told the user why.
      Step(104, [&] { saved = GetDefaultPrinter(ports_.printers, ports_.messages); });
    }
    if (!saved) return;
    const std::string chosen = ports_.window.ChosenPrinterName();
    if (ports_.watcher != nullptr && !ports_.watcher->MayPrintOn(chosen)) return;
    const RunRecord record = NewRunRecord(ports_.instances, *saved, chosen);
    // Recorded before the switch, so that even a run that never ends has its default put back at
    // the next start.
    const bool switched = Step(106, [&] {
      KeepRunRecord(ports_.settings, record);
      try {
        SwitchDefaultPrinter(ports_.printers, chosen);
      } catch (...) {
        if (left) {
          KeepRunRecord(ports_.settings, *left);
        } else {
          ForgetRunRecord(ports_.settings);
        }
        throw;
      }
    });
    if (!switched) return;
    if (ports_.marks != nullptr) ports_.marks->ClearMarks();
    PrintRows();
    // A reader the run started and left printing is closed while its printer is still the default.
    Step(128, [&] { ports_.filePrinter.FinishRun(); });
    const bool restored = Step(130, [&] {
      try {
        ports_.printers.RestoreDefaultPrinterState(*saved);
      } catch (const StepError&) {
        KeepRecordAfterFailedRestore(ports_.printers, ports_.settings, record);
        throw;
      }
      ForgetRunRecord(ports_.settings);
    });
    lock_.reset();  // the earlier default is back: another window may print now
    if (ports_.window.CloseRequested()) return;
    const bool rowsLeft = FindNextRow(ports_.rows, unprinted_).has_value();
    if (control_.stop != StopCause::kNone && rowsLeft) MarkRowsNotStarted();
    if (control_.stop == StopCause::kUser && ports_.jobs != nullptr) {
      Step(132, [&] {
        OfferToCancelWaiting(*ports_.jobs, ports_.messages, control_.rows, ports_.marks);
      });
    }
    // A stop while the last file was handed over stopped nothing.
    if (control_.stop == StopCause::kUser && rowsLeft) {
      Step(132, [&] {
        ports_.messages.ShowMessage("Stopped after " + std::to_string(printed_) + " of " +
                                        std::to_string(runRows_) + " files.",
                                    kStyleOkOnly, kApplicationTitle);
      });
      return;
    }
    if (control_.stop == StopCause::kSessionSave) {
      Step(132, [&] {
        ports_.messages.ShowMessage(
            std::to_string(printed_) + " of " + std::to_string(runRows_) +
                (restored ? kRunStoppedMessage : kRunStoppedNotRestoredMessage),
            kStyleExclamation, kApplicationTitle);
      });
      return;
    }
    Step(132, [&] { ports_.messages.ShowMessage(kDoneMessage, kStyleOkOnly, kApplicationTitle); });
  }

 private:
  bool Step(int line, const std::function<void()>& action) {
    return RunStep(ports_.messages, kStartLocation, line, action);
  }
  void Mark(RunRow& row, RowFate fate, const std::string& why) {
    row.fate = fate;
    row.why = why;
    if (ports_.marks != nullptr) ports_.marks->MarkRow(row.id, fate, why);
  }

  void MarkRowsNotStarted() {
    for (RunRow& row : control_.rows) {
      if (unprinted_.count(row.id) != 0) Mark(row, RowFate::kNotStarted, "");
    }
  }

  bool LeftRecordMaySettle() {
    if (ports_.leftRuns == nullptr) return true;
    const std::optional<RunRecord> left = ReadRunRecord(ports_.settings);
    return !left || ports_.leftRuns->MaySettle(*left);
  }

  bool Ending() {
    return ports_.window.CloseRequested() || control_.stop == StopCause::kSessionSave ||
           (control_.stop == StopCause::kUser && printed_ >= control_.stopAfter);
  }

  // Every row that was in the list at the start, once each, in the list's order of the moment it
  // is reached: rows the user removes meanwhile are left out, moved ones print where they stand,
  // added ones belong to the next run.
  void PrintRows() {
    FileRows& rows = ports_.rows;
    std::unordered_set<std::uint64_t>& unprinted = unprinted_;
    Step(108, [&] {
      runRows_ = rows.RowCount();
      control_.rows.reserve(static_cast<std::size_t>(runRows_));
      for (int position = 1; position <= runRows_; ++position) {
        const std::uint64_t id = rows.RowId(position);
        unprinted.insert(id);
        runRowOf_[id] = control_.rows.size();
        control_.rows.push_back({id, rows.RowText(position), {}, RowFate::kNotStarted, ""});
      }
      control_.currentFile = rows.RowText(1);
    });
    while (!Ending()) {
      Step(110, [&] { ports_.pump.Pump(); });
      const std::optional<NextRow> next = FindNextRow(rows, unprinted);
      if (!next) break;
      Step(112, [&] {
        ports_.window.SetProgress(static_cast<double>(printed_ + 1) / (printed_ + next->remaining) *
                                  100);
      });
      Step(114, [&] { ports_.window.SetBusyPointer(); });
      std::string path;
      const bool readable = Step(116, [&] { path = rows.RowText(next->position); });
      if (readable) control_.currentFile = path;
      control_.fileUnderWay = true;
      Step(118, [&] { ports_.window.SetBusyPointer(); });
      Step(120, [&] { ports_.pump.Pump(); });
      if (Ending()) break;
      // The user may have removed or moved rows while events ran: the row goes on only while it
      // is still the next one.
      const std::optional<NextRow> still = FindNextRow(rows, unprinted);
      if (!still || still->id != next->id) {
        control_.fileUnderWay = false;
        continue;
      }
      unprinted.erase(next->id);
      ++printed_;
      RunRow& runRow = control_.rows[runRowOf_.at(next->id)];
      if (readable) {
        Step(122, [&] {
          try {
            runRow.jobs = ports_.filePrinter.DoItByFile(path);
          } catch (const StepError& error) {
            Mark(runRow, RowFate::kNotPrinted, error.what());
            throw;
          }
          const std::string failure = ports_.filePrinter.LastFailure();
          Mark(runRow, failure.empty() ? RowFate::kHandedOver : RowFate::kNotPrinted, failure);
          if (ports_.watcher != nullptr) ports_.watcher->Follow(path, runRow.jobs);
        });
      } else {
        Mark(runRow, RowFate::kNotPrinted, "");
      }
      control_.fileUnderWay = false;
      control_.handedOver = printed_;
      if (Ending()) break;
      Step(124, [&] {
        Pause(ports_.pump, ports_.clock, kPauseAfterFileSeconds, [&] { return Ending(); });
      });
      Step(126, [&] { ports_.window.SetBusyPointer(); });
    }
  }

  PrintRunPorts ports_;
  RunControl& control_;
  std::unique_ptr<RunLock> lock_;
  std::unordered_set<std::uint64_t> unprinted_;              // rows of the run not handed over yet
  std::unordered_map<std::uint64_t, std::size_t> runRowOf_;  // row id -> its place in rows
  int runRows_ = 0;
  int printed_ = 0;
};

}  // namespace

int ProgressBarValue(double value) {
  if (!(value >= 0 && value <= 100)) throw StepError(380, "Invalid property value");
  return static_cast<int>(value + 0.5);
}

void Start(PrintRunPorts ports, RunControl& control) {
  RunWindow& window = ports.window;
  MessageBoxes& messages = ports.messages;
  const auto step = [&](int line, const std::function<void()>& action) {
    return RunStep(messages, kStartLocation, line, action);
  };

  step(100, [&] { window.SetBusyPointer(); });
  bool hasRows = true;
  step(102, [&] { hasRows = ports.rows.RowCount() >= 1; });
  if (hasRows) {
    // The default printer is one setting for all of the user's programs: while another copy's run
    // has it switched, this one must neither read nor switch it.
    std::unique_ptr<RunLock> lock;
    try {
      lock = ports.instances.TryLockRuns();
      if (!lock) messages.ShowMessage(kRunLockedMessage, kStyleExclamation, kApplicationTitle);
    } catch (const StepError& error) {
      messages.ShowMessage(kRunLockFailedMessage + std::string(error.what()), kStyleCritical,
                           kApplicationTitle);
    }
    if (lock) {
      window.ShowRunInProgress(true);
      LockedRun(ports, control, std::move(lock)).Run();
      window.ShowRunInProgress(false);
    }
  } else {
    step(134, [&] { messages.ShowMessage(kNoFilesMessage, kStyleOkOnly, kApplicationTitle); });
  }
  step(136, [&] { window.SetProgress(0); });
  step(138, [&] { window.SetDefaultPointer(); });
}

void PrintRunner::Start(PrintRunPorts ports) {
  if (inProgress_) return;
  ScopedFlag flag(inProgress_);
  control_ = RunControl{};
  messages_ = &ports.messages;
  clock_ = &ports.clock;
  startedAt_ = ports.clock.Now();
  quillmere::Start(ports, control_);
}

void PrintRunner::StopAtNextFile() {
  if (inProgress_) control_.stop = StopCause::kSessionSave;
}

void PrintRunner::AskToStop(std::chrono::milliseconds quietAfterStart) {
  if (!inProgress_ || asking_ || control_.stop != StopCause::kNone) return;
  if (clock_->Now() - startedAt_ < quietAfterStart) return;
  ScopedFlag flag(asking_);
  const bool yes =
      messages_->ShowMessage("Stop printing after \"" + control_.currentFile + "\"?",
                             kStyleYesNo + kStyleQuestion, kApplicationTitle) == kAnswerYes;
  // The run may have ended, or been stopped otherwise, while the question was open.
  if (!yes || !inProgress_ || control_.stop != StopCause::kNone) return;
  control_.stop = StopCause::kUser;
  control_.stopAfter =
      control_.fileUnderWay ? control_.handedOver + 1 : std::max(control_.handedOver, 1);
}

}  // namespace quillmere
