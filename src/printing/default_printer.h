// The system's default printer: read it (with the program's own message on failure) and switch it.
#pragma once

#include <optional>
#include <string>

#include "core/platform.h"
#include "core/ports.h"

namespace quillmere {

// The current default printer and where it comes from; "" as the name when there is none at all.
// When it cannot be read, shows "Error No: …" (stop icon, OK, title "Quillmere") and returns
// nullopt.
std::optional<DefaultPrinterState> GetDefaultPrinter(PrinterService& printers,
                                                     MessageBoxes& messages);

// Makes `name` the default printer. Failures are not caught: they reach the caller as StepError.
void SwitchDefaultPrinter(PrinterService& printers, const std::string& name);

}  // namespace quillmere
