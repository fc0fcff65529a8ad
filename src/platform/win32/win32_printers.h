#pragma once

#include "core/platform.h"

namespace quillmere {

// The printers of this user's session: the local printers and the printer connections in the
// order the spooler lists them, the user's default printer, and making another one the default.
//
// Failures throw StepError with the Win32 error number and the system's description of it. An
// empty name, or one holding a NUL, fails like an unknown one (ERROR_INVALID_PRINTER_NAME), where
// the system would quietly take it as a request for a printer of its own choice, or for another.
class Win32Printers final : public PrinterService {
 public:
  std::vector<std::string> ListPrinters() override;
  // The user's default printer, always the user's own choice here; none when the system has none.
  DefaultPrinterState ReadDefaultPrinterState() override;
  void SetDefaultPrinter(const std::string& name) override;
  // Makes the recorded printer the default again. With none recorded nothing changes: the system
  // has no way back to having no default printer once one is set.
  void RestoreDefaultPrinterState(const DefaultPrinterState& state) override;
  // The spooler takes printer names without letter case.
  bool SamePrinter(const std::string& a, const std::string& b) const override;
};

}  // namespace quillmere
