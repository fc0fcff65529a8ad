// The print run: every row of the file list, first to last, printed through the reader on the
// printer chosen in Combo1, which is the system's default printer for the run's duration.
#pragma once

#include <string>

#include "core/ports.h"
#include "platform/platform.h"
#include "printing/reader_print.h"

namespace quillmere {

inline constexpr const char* kStartLocation = "in Vantrel11/7/2013.Form1.Start ";
inline constexpr double kPauseAfterFileSeconds = 2;

// What the run needs of the main window.
class RunWindow : public WindowPointer {
 public:
  // The progress bar's value, 0 to 100; a value outside that range fails with StepError.
  virtual void SetProgress(double value) = 0;
  // The printer name Combo1 shows.
  virtual std::string ChosenPrinterName() = 0;
  // True once the user has asked to close the window.
  virtual bool CloseRequested() = 0;
};

struct PrintRunPorts {
  RunWindow& window;
  MessageBoxes& messages;
  EventPump& pump;
  Clock& clock;
  FileRows& rows;
  PrinterService& printers;
  FilePrinter& filePrinter;
};

// Runs the whole list. Every step is guarded: a failing one shows the error report with its line
// number and the run carries on. A row that can no longer be read prints nothing. Once the window
// is asked to close, no further file is started, the previous default printer is put back and
// the run returns without "Done.".
void Start(PrintRunPorts ports);

}  // namespace quillmere
