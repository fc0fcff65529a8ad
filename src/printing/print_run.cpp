#include "printing/print_run.h"

#include <optional>

#include "core/messages.h"
#include "core/process_wait.h"
#include "core/scoped_flag.h"
#include "printing/default_printer.h"
#include "printing/error_report.h"
#include "printing/run_record.h"

namespace quillmere {
namespace {

// The number the restore's report shows when the earlier default printer is not known.
constexpr std::int32_t kUnknownDefaultError = 1030;

}  // namespace

int ProgressBarValue(double value) {
  if (!(value >= 0 && value <= 100)) throw StepError(380, "Invalid property value");
  return static_cast<int>(value + 0.5);
}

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
    // nullopt when the default could not be read; GetDefaultPrinter has said so itself.
    std::optional<DefaultPrinterState> saved;
    step(104, [&] { saved = GetDefaultPrinter(ports.printers, messages); });
    bool switched = false;
    step(106, [&] {
      const std::string chosen = window.ChosenPrinterName();
      if (ports.watcher != nullptr && !ports.watcher->MayPrintOn(chosen)) return;
      // Recorded before the switch, so that even a run that never ends has its default put back
      // at the next start.
      if (saved) KeepRunRecord(ports.settings, {ports.instances.OwnProcessId(), *saved, chosen});
      try {
        SwitchDefaultPrinter(ports.printers, chosen);
      } catch (...) {
        if (saved) ForgetRunRecord(ports.settings);
        throw;
      }
      switched = true;
    });
    if (switched) {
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
          step(122, [&] {
            const std::vector<PrintJobRef> jobs = ports.filePrinter.DoItByFile(path);
            if (ports.watcher != nullptr) ports.watcher->Follow(path, jobs);
          });
        }
        closing = window.CloseRequested();
        if (!closing) {
          step(124, [&] {
            Pause(ports.pump, ports.clock, kPauseAfterFileSeconds,
                  [&] { return window.CloseRequested(); });
          });
        }
        step(126, [&] { window.SetBusyPointer(); });
      }
      step(130, [&] {
        if (!saved) {
          throw StepError(kUnknownDefaultError,
                          "The default printer in force before the run could not be read, so it "
                          "was not put back.");
        }
        ports.printers.RestoreDefaultPrinterState(*saved);
        ForgetRunRecord(ports.settings);
      });
      if (!closing) {
        step(132, [&] { messages.ShowMessage(kDoneMessage, kStyleOkOnly, kApplicationTitle); });
      }
    }
  } else {
    step(134, [&] { messages.ShowMessage(kNoFilesMessage, kStyleOkOnly, kApplicationTitle); });
  }
  step(136, [&] { window.SetProgress(0); });
  step(138, [&] { window.SetDefaultPointer(); });
}

void PrintRunner::Start(PrintRunPorts ports) {
  if (inProgress_) return;
  ScopedFlag flag(inProgress_);
  quillmere::Start(ports);
}

}  // namespace quillmere
