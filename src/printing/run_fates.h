// What became of each file of the last run, as the marks at the start of the list's rows show it,
// and the run's own jobs still waiting in a queue after a stop.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/ports.h"

namespace quillmere {

enum class RowFate : std::uint8_t {
  kNone,        // the row was in no run since it was added, or a new run has started
  kHandedOver,  // its file went to the print server; its jobs are on their way
  kPrinted,     // every job of its file completed
  kNotPrinted,  // the reader failed, or the print server aborted its job (the reason tells why)
  kWaiting,     // its jobs wait in the queue of a printer that is stopped or held
  kCancelled,   // its jobs were cancelled
  kNotStarted,  // the run was stopped before its turn
};

// The mark's words, as its tooltip shows them and a screen reader says them; `why` completes
// "Not printed" and "Waiting".
std::string FateText(RowFate fate, const std::string& why);

// A mark's picture, 16 x 16 pixels, as both windows draw it: a disc of its colour (or, when not
// filled, a ring of it) with white strokes on it, each a line through its points.
struct MarkPoint {
  int x = 0;
  int y = 0;
};
struct MarkArt {
  std::uint32_t rgb = 0;  // 0xRRGGBB
  bool filled = true;
  std::vector<std::vector<MarkPoint>> strokes;
};
const MarkArt& MarkArtOf(RowFate fate);
inline constexpr int kMarkSize = 16;

// The marks of the list's rows, by row identity, so that they follow their rows through moves.
class RowMarks {
 public:
  virtual ~RowMarks() = default;
  // A new run starts: every mark goes.
  virtual void ClearMarks() = 0;
  // The mark of a row no longer in the list is never shown.
  virtual void MarkRow(std::uint64_t id, RowFate fate, const std::string& why) = 0;
};

// One row of a run: its identity, its file, the jobs the file became, and its fate so far.
struct RunRow {
  std::uint64_t id = 0;
  std::string file;
  std::vector<PrintJobRef> jobs;
  RowFate fate = RowFate::kNotStarted;
  std::string why;
};

// Whether a row's fate can still change with its jobs' states.
bool FateUnsettled(RowFate fate);

// A handed-over file's fate from the states of its jobs (`printerStopped`: the printer of its
// waiting jobs is stopped or paused), and in `why` what the user is told about it.
RowFate FateOfJobs(const std::vector<JobStatus>& states, bool printerStopped, std::string& why);

// Marks the rows whose fate changed with these states of their jobs (`stoppedPrinters`: the
// printers that are stopped or paused). A row none of whose jobs is among them stays as it is.
void UpdateFates(const std::vector<JobStatus>& states, const std::set<std::string>& stoppedPrinters,
                 std::vector<RunRow>& rows, RowMarks& marks);

// After a stop: when files of the run still wait in the print queue, asks "k files of this run
// are still waiting in the queue of PRINTER. Cancel them?"; "Yes" cancels exactly the jobs the
// run recorded for them and marks those rows cancelled, and a file whose job could not be
// cancelled is named in one box.
void OfferToCancelWaiting(PrintJobs& jobs, MessageBoxes& messages, std::vector<RunRow>& rows,
                          RowMarks* marks);

}  // namespace quillmere
