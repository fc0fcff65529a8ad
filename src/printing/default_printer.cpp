#include "printing/default_printer.h"

namespace quillmere {

std::optional<DefaultPrinterState> GetDefaultPrinter(PrinterService& printers,
                                                     MessageBoxes& messages) {
  try {
    return printers.ReadDefaultPrinterState();
  } catch (const StepError& error) {
    messages.ShowMessage("Error No: " + std::to_string(error.Number()) + "\r\n" + error.what() +
                             "\r\nHas occured in modPrinters.GetDefaultPrinter\r\n"
                             "Please contact Technical Support",
                         kStyleCritical, kApplicationTitle);
  }
  return std::nullopt;
}

void SwitchDefaultPrinter(PrinterService& printers, const std::string& name) {
  // The service asks the system afresh on every call and keeps nothing between calls.
  printers.SetDefaultPrinter(name);
}

}  // namespace quillmere
