// The record a print run keeps in the settings while it has the default printer switched: which
// default to put back and which printer it switched to. A run that ends removes it; a start of
// the program that finds it knows that an earlier run never finished (a crash, a kill, a power
// cut) and puts the earlier default back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/platform.h"
#include "core/ports.h"
#include "core/settings.h"

namespace quillmere {

struct RunRecord {
  RunRecord() = default;
  RunRecord(std::int64_t process, DefaultPrinterState earlierDefault, std::string switchedToPrinter,
            std::string runHost = "", std::int64_t start = 0, std::int64_t beganAt = 0)
      : processId(process),
        earlier(std::move(earlierDefault)),
        switchedTo(std::move(switchedToPrinter)),
        host(std::move(runHost)),
        processStart(start),
        began(beganAt) {}

  std::int64_t processId = 0;     // the copy of the program whose run switched the printer
  DefaultPrinterState earlier;    // the default to put back
  std::string switchedTo;         // the printer the run made the default
  std::string host;               // the computer that copy runs on; "" in a record of older copies
  std::int64_t processStart = 0;  // that copy's start time (ProcessIdentity)
  std::int64_t began = 0;         // when the run began, in seconds since 1970
  bool operator==(const RunRecord&) const = default;
};

// One line of text, "<process> own|system :<earlier> :<switched to> :<host> <start> <began>", the
// names with every byte outside letters, digits and ".-_@" written as %XX, so any name survives
// the store unchanged. Older copies wrote the first four fields only; such a line still reads.
std::string FormatRunRecord(const RunRecord& record);
// nullopt for text that is not such a line (damaged or hand-edited).
std::optional<RunRecord> ParseRunRecord(std::string_view text);

void KeepRunRecord(Settings& settings, const RunRecord& record);
void ForgetRunRecord(Settings& settings);

// The stored record, if there is one that can be read (a damaged one is removed).
std::optional<RunRecord> ReadRunRecord(Settings& settings);

// Called with the user's run lock held, so any record is that of a run that ended without putting
// its default back (a crash, a kill, a print server that was away at its end). Puts the recorded
// default back, but only while the default is still the printer that run switched to, so a
// change the user made since is kept, and removes the record. When the print server cannot be
// asked or the restore fails now, the record stays and is returned: its earlier default is still
// the one to put back. A record whose earlier printer no longer exists has done what it can and is
// removed. Shows nothing.
std::optional<RunRecord> SettleLeftRecord(PrinterService& printers, Settings& settings);

// After a restore of `record.earlier` failed: keeps the record for a later try, unless that
// printer is gone for good, when there is nothing left to put back.
void KeepRecordAfterFailedRestore(PrinterService& printers, Settings& settings,
                                  const RunRecord& record);

// The record of a run of this process that begins now.
RunRecord NewRunRecord(ProgramInstances& instances, const DefaultPrinterState& earlier,
                       const std::string& switchedTo);

// What can be told of the run that wrote a record, found while the run lock is free.
enum class RecordedRun {
  kOver,       // this process's own, or its process ended: the record may be settled
  kMayRun,     // its process still runs on this computer: the run may be in progress
  kElsewhere,  // it ran on another computer, which cannot be asked
};
// Same host: alive while a process with that number and start time runs. A record of older
// copies names no host and is judged by the lock alone, as they were.
RecordedRun JudgeRecordedRun(const RunRecord& record, ProgramInstances& instances);

// Decides, for start-up, a close and a run's start, whether a left record may be settled: never
// while its run may still be in progress. For a run on another computer it asks the user, once
// per record, naming the computer and when the run began.
class LeftRunCheck {
 public:
  LeftRunCheck(ProgramInstances& instances, MessageBoxes& messages)
      : instances_(instances), messages_(messages) {}
  bool MaySettle(const RunRecord& record);

 private:
  ProgramInstances& instances_;
  MessageBoxes& messages_;
  std::optional<RunRecord> declined_;  // the record the user chose to leave alone
};

// Start-up and the window's close: settles a record left by a run that is over, unless another
// copy's run holds the lock now (its record is its own, and it puts its default back itself), the
// lock cannot be taken, or `check` says the record's run may still be in progress.
void RestoreAfterInterruptedRun(PrinterService& printers, Settings& settings,
                                ProgramInstances& instances, LeftRunCheck* check = nullptr);

}  // namespace quillmere
