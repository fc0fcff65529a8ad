// The system's default printer: read it (with the program's own message on failure) and switch it.
#pragma once

#include <string>

#include "core/ports.h"
#include "platform/platform.h"

namespace quillmere {

// The current default printer's name; on any failure shows "Error No: …" (stop icon, OK, title
// "Quillmere") and returns "".
std::string GetDefaultPrinter(PrinterService& printers, MessageBoxes& messages);

// Makes `name` the default printer. Failures are not caught: they reach the caller as StepError.
void SwitchDefaultPrinter(PrinterService& printers, const std::string& name);

}  // namespace quillmere
