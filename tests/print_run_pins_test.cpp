// Behaviours of the print run that users rely on and that a careless change could lose without
// any other test noticing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "printer_fakes.h"
#include "printing/print_run.h"
#include "settings_fakes.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

class ClosableWindow final : public RunWindow {
 public:
  void SetBusyPointer() override {}
  void SetDefaultPointer() override {}
  void SetProgress(double) override {}
  std::string ChosenPrinterName() override { return "B"; }
  bool CloseRequested() override { return closeRequested; }
  bool closeRequested = false;
};

class ListingFilePrinter final : public FilePrinter {
 public:
  void DoItByFile(const std::string& path) override { started.push_back(path); }
  Strings started;
};

struct RunOutcome {
  Strings started;
  Strings startedBeforeTheClose;
  Strings messages;
  DefaultPrinterState defaultAfter;
  int pumps = 0;
};

// A run over three files in which the window is asked to close during the run's `closeAt`-th
// pump of events (0: never).
RunOutcome RunClosingAt(int closeAt) {
  ClosableWindow window;
  RecordingMessages messages;
  CountingPump pump;
  FakeClock clock;
  VectorRows rows;
  rows.rows = {"/docs/a.pdf", "/docs/b.pdf", "/docs/c.pdf"};
  FakePrinterService printers;
  printers.printers = {"A", "B"};
  printers.serverDefault = "A";
  ListingFilePrinter reader;
  MemorySettings settings;
  FakeInstances instances;
  RunOutcome outcome;
  pump.whilePumping = [&] {
    if (pump.count != closeAt) return;
    window.closeRequested = true;
    outcome.startedBeforeTheClose = reader.started;
  };
  PrintRunner runner;
  runner.Start({window, messages, pump, clock, rows, printers, reader, settings, instances});
  outcome.started = reader.started;
  for (const ShownMessage& shown : messages.shown) outcome.messages.push_back(shown.text);
  outcome.defaultAfter = printers.State();
  outcome.pumps = pump.count;
  return outcome;
}

// Whenever the close arrives, also while the run lets events run right before a file starts, no
// file starts after it: the files printed are those started before the close, the earlier default
// is back, and a run cut short does not say "Done.".
TEST(PrintRunPinsTest, NoFileStartsAfterACloseWheneverItArrives) {
  const RunOutcome whole = RunClosingAt(0);
  ASSERT_EQ(whole.started, (Strings{"/docs/a.pdf", "/docs/b.pdf", "/docs/c.pdf"}));
  for (int closeAt = 1; closeAt <= whole.pumps; ++closeAt) {
    const RunOutcome closed = RunClosingAt(closeAt);
    EXPECT_EQ(closed.started, closed.startedBeforeTheClose) << "closed at pump " << closeAt;
    if (closed.started.size() < whole.started.size()) {
      EXPECT_EQ(closed.messages, Strings{}) << "closed at pump " << closeAt;
    }
    EXPECT_EQ(closed.defaultAfter, (DefaultPrinterState{"A", false})) << closeAt;
  }
}

}  // namespace
}  // namespace quillmere
