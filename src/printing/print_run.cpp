#include "printing/print_run.h"

#include "core/messages.h"
#include "core/process_wait.h"
#include "printing/default_printer.h"
#include "printing/error_report.h"

namespace quillmere {

void Start(PrintRunPorts ports) {
  RunWindow& window = ports.window;
  MessageBoxes& messages = ports.messages;
  const auto step = [&](int line, const std::function<void()>& action) {
    return RunStep(messages, kStartLocation, line, action);
  };

  step(100, [&] { window.SetBusyPointer(); });
  bool hasRows = true;
  step(102, [&] { hasRows = ports.rows.RowCount() >= 1; });
  if (hasRows) {
    std::string savedDefault;
    step(104, [&] { savedDefault = GetDefaultPrinter(ports.printers, messages); });
    step(106, [&] { SwitchDefaultPrinter(ports.printers, window.ChosenPrinterName()); });
    int bound = 0;
    step(108, [&] { bound = ports.rows.RowCount(); });
    bool closing = false;
    for (int row = 1; row <= bound; ++row) {
      closing = window.CloseRequested();
      if (closing) break;
      step(110, [&] { ports.pump.Pump(); });
      step(112, [&] {
        const int count = ports.rows.RowCount();
        if (count == 0) throw StepError(11, "Division by zero");
        window.SetProgress(static_cast<double>(row) / count * 100);
      });
      step(114, [&] { window.SetBusyPointer(); });
      std::string path;
      // A row removed during the run cannot be read: its position prints nothing rather than
      // the previous row's file again.
      const bool readable = step(116, [&] { path = ports.rows.RowText(row); });
      step(118, [&] { window.SetBusyPointer(); });
      step(120, [&] { ports.pump.Pump(); });
      if (readable && !window.CloseRequested()) {
        step(122, [&] { ports.filePrinter.DoItByFile(path); });
      }
      closing = window.CloseRequested();
      if (!closing) {
        step(124, [&] { Pause(ports.pump, ports.clock, kPauseAfterFileSeconds); });
      }
      step(126, [&] { window.SetBusyPointer(); });
    }
    step(130, [&] { SwitchDefaultPrinter(ports.printers, savedDefault); });
    if (!closing) {
      step(132, [&] { messages.ShowMessage(kDoneMessage, kStyleOkOnly, kApplicationTitle); });
    }
  } else {
    step(134, [&] { messages.ShowMessage(kNoFilesMessage, kStyleOkOnly, kApplicationTitle); });
  }
  step(136, [&] { window.SetProgress(0); });
  step(138, [&] { window.SetDefaultPointer(); });
}

}  // namespace quillmere
