#include "printing/default_printer.h"

namespace quillmere {

std::string GetDefaultPrinter(PrinterService& printers, MessageBoxes& messages) {
  std::string name;
  try {
    name = printers.DefaultPrinterName();
  } catch (const StepError& error) {
    messages.ShowMessage("Error No: " + std::to_string(error.Number()) + "\r\n" + error.what() +
                             "\r\nHas occured in modPrinters.GetDefaultPrinter\r\n"
                             "Please contact Technical Support",
                         kStyleCritical, kApplicationTitle);
  }
  return name;
}

void SwitchDefaultPrinter(PrinterService& printers, const std::string& name) {
  // The service asks the system afresh on every call and keeps nothing between calls.
  printers.SetDefaultPrinter(name);
}

}  // namespace quillmere
