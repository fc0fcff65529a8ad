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

// Start-up: when an earlier run left its record, and no running copy of the program owns it, the
// recorded default is put back, but only while the default is still the printer that run switched
// to, so a change the user made since is kept. The record is then removed. When the printers
// cannot be asked now, the record stays for the next start. Shows nothing.
void RestoreAfterInterruptedRun(PrinterService& printers, Settings& settings,
                                ProgramInstances& instances);

}  // namespace quillmere
