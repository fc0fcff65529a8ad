#pragma once

#include "core/platform.h"

namespace quillmere {

// Printers through libcups, as this user sees them: the destinations in the order libcups lists
// them (a printer's own instances as "printer/instance"), the user's default destination
// (~/.cups/lpoptions first, then the server's default), and setting that per-user default as
// `lpoptions -d` does. Every call opens its own connection and keeps nothing afterwards; a server
// that is down fails at once, one that does not answer within a second or two fails then.
//
// Failures throw StepError with the IPP status number (1030 when the name or default is not
// found, 1282 when the server cannot be reached) and a readable description.
class CupsPrinters final : public PrinterService {
 public:
  std::vector<std::string> ListPrinters() override;
  DefaultPrinterState ReadDefaultPrinterState() override;
  void SetDefaultPrinter(const std::string& name) override;
  void RestoreDefaultPrinterState(const DefaultPrinterState& state) override;
};

}  // namespace quillmere
