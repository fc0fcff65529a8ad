// The print run: every row of the file list, first to last, printed through the reader on the
// printer chosen in Combo1, which is the system's default printer for the run's duration.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/ports.h"
#include "core/settings.h"
#include "printing/job_watch.h"
#include "printing/reader_print.h"
#include "printing/run_fates.h"

namespace quillmere {

class LeftRunCheck;

inline constexpr const char* kStartLocation = "in Vantrel11/7/2013.Form1.Start ";
inline constexpr double kPauseAfterFileSeconds = 2;

// What the run needs of the main window.
class RunWindow : public WindowPointer {
 public:
  // The progress bar's value, 0 to 100; a value outside that range fails with StepError.
  virtual void SetProgress(double value) = 0;
  // The printer name Combo1 shows.
  virtual std::string ChosenPrinterName() = 0;
  // True once the user has asked to close the window.
  virtual bool CloseRequested() = 0;
  // While a run goes the toolbar's "Start Printing" reads "Stop Printing"; false gives the start
  // back. A window without a toolbar has nothing to change.
  virtual void ShowRunInProgress(bool /*running*/) {}
};

// The whole-number position a progress bar of range 0 to 100 shows for `value`, rounded to the
// nearest; a value outside the range fails with StepError, as setting such a value on the bar does.
int ProgressBarValue(double value);

struct PrintRunPorts {
  RunWindow& window;
  MessageBoxes& messages;
  EventPump& pump;
  Clock& clock;
  FileRows& rows;
  PrinterService& printers;
  FilePrinter& filePrinter;
  Settings& settings;           // keeps the run's record while the default printer is switched
  ProgramInstances& instances;  // the user's run lock, and this copy's name in that record
  // Asks before a run on a printer that cannot print now, and follows the jobs the files became;
  // none: neither.
  JobWatcher* watcher = nullptr;
  // The marks of the rows: cleared when the run starts, then each row's fate; none: no marks.
  RowMarks* marks = nullptr;
  // After a stop, the run's jobs still waiting are offered to be cancelled; none: not offered.
  PrintJobs* jobs = nullptr;
  // Tells whether a record left by another run may be settled; none: any record found with the
  // lock held is settled.
  LeftRunCheck* leftRuns = nullptr;
};

// Why a run starts no further file.
enum class StopCause {
  kNone,
  kSessionSave,  // the desktop session is being saved: no question, no further file
  kUser,         // "Stop Printing" answered "Yes": the file named in the question still goes
};

// What a run in progress shares with whoever may stop it.
struct RunControl {
  StopCause stop = StopCause::kNone;
  // A stop by the user takes effect once this many files have been handed over.
  int stopAfter = 0;
  // The file being handed over, or between files the one handed over last; before the first,
  // the first of the list.
  std::string currentFile;
  bool fileUnderWay = false;  // currentFile has been read and is not yet handed over
  int handedOver = 0;
  std::vector<RunRow> rows;  // the run's rows in the list's order at its start
};

// Runs the whole list. Every step is guarded: a failing one shows the error report with its line
// number and the run carries on, with two exceptions: when the default printer cannot be read
// (line 104, told by GetDefaultPrinter's own message) or the chosen printer cannot be made the
// default (line 106, its error report), no file is printed at
// all, since each would come out on a printer the user did not choose or the default could not
// be put back; the bar and the pointer are reset and "Done." is not shown. The same holds when
// the chosen printer cannot print now and the user answers "No" to printing anyway.
//
// The run holds the user's run lock (ProgramInstances) from before it reads the default until it
// has put it back, and lets go of it before any box; while another copy holds it, or a record
// left by a run that may still be in progress stands, the run says so and does nothing else; a
// lock that cannot be taken at all is told with its reason. While the
// default is switched, the settings hold the run's record (run_record.h); a record that an
// earlier run could not settle is settled first, or its earlier default is the one this run puts
// back.
//
// The run prints the rows that were in the list when it began, each once, in the list's order of
// the moment its turn comes: rows removed meanwhile are not printed, moved rows print where they
// stand, rows added meanwhile are left for the next run. Once the window is asked to close, or
// `control.stop` is set, no further file is started and the previous default printer is put
// back; a close ends without a message, a stop tells how many files were printed.
void Start(PrintRunPorts ports, RunControl& control);

// "Start Printing": one run at a time. A start while a run is in progress (a second click, the
// toolbar reached again while the run pumps events) does nothing at all.
class PrintRunner {
 public:
  void Start(PrintRunPorts ports);
  bool InProgress() const { return inProgress_; }
  // The desktop session is being saved (a logout may follow): the run in progress, if any, starts
  // no further file, puts the default printer back and ends; the window stays open.
  void StopAtNextFile();
  // "Stop Printing" (the toolbar button or Esc during a run): asks "Stop printing after "FILE"?"
  // naming the file being handed over; on "Yes" that file is finished and no further one starts.
  // Nothing without a run in progress, while the question is open already, or within
  // `quietAfterStart` of the run's start: the second click of a double click on "Start Printing"
  // must not stop the run its first click started.
  void AskToStop(std::chrono::milliseconds quietAfterStart);
  // The rows of the last run (or of the one in progress) and their fates.
  std::vector<RunRow>& LastRun() { return control_.rows; }

 private:
  bool inProgress_ = false;
  bool asking_ = false;
  RunControl control_;
  MessageBoxes* messages_ = nullptr;
  Clock* clock_ = nullptr;
  std::chrono::steady_clock::time_point startedAt_{};
};

}  // namespace quillmere
