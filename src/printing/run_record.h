// The record a print run keeps in the settings while it has the default printer switched: which
// default to put back and which printer it switched to. A run that ends removes it; a start of
// the program that finds it knows that an earlier run never finished (a crash, a kill, a power
// cut) and puts the earlier default back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform.h"
#include "core/settings.h"

namespace quillmere {

struct RunRecord {
  std::int64_t processId = 0;   // the copy of the program whose run switched the printer
  DefaultPrinterState earlier;  // the default to put back
  std::string switchedTo;       // the printer the run made the default
  bool operator==(const RunRecord&) const = default;
};

// One line of text, "<process> own|system :<earlier> :<switched to>", the names with every byte
// outside letters, digits and ".-_@" written as %XX, so any name survives the store unchanged.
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

// Start-up and the window's close: settles a record left by a run that is over, unless another
// copy's run holds the lock now (its record is its own, and it puts its default back itself).
void RestoreAfterInterruptedRun(PrinterService& printers, Settings& settings,
                                ProgramInstances& instances);

}  // namespace quillmere
