// The print run over recording fakes: what the user gets from a run (each file printed once, in
// list order, on the chosen printer; the earlier default in force afterwards; the messages seen)
// in the cases that go well and in those that do not.
#include "printing/print_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "fakes.h"
#include "printer_fakes.h"
#include "printing/run_record.h"
#include "settings_fakes.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;
using std::chrono::milliseconds;

class RecordingWindow final : public RunWindow {
 public:
  void SetBusyPointer() override { busy = true; }
  void SetDefaultPointer() override { busy = false; }
  void SetProgress(double value) override {
    if (value < 0 || value > 100) throw StepError(380, "Invalid property value");
    progress.push_back(value);
  }
  std::string ChosenPrinterName() override { return chosen; }
  bool CloseRequested() override { return closeRequested; }

  std::string chosen = "B";
  bool closeRequested = false;
  bool busy = false;
  std::vector<double> progress;
};

// One printed file: its path, the printer it came out on (the default in force while the reader
// ran), and when.
struct Printed {
  std::string path;
  std::string printer;
  milliseconds at;
  bool operator==(const Printed&) const = default;
};

class RecordingFilePrinter final : public FilePrinter {
 public:
  RecordingFilePrinter(FakePrinterService& printers, FakeClock& clock)
      : printers_(printers), clock_(clock) {}
  std::vector<PrintJobRef> DoItByFile(const std::string& path) override {
    printed.push_back({path, printers_.State().name, Elapsed()});
    if (whilePrinting) whilePrinting();
    return {{printers_.State().name, static_cast<std::int32_t>(printed.size())}};
  }
  milliseconds Elapsed() const {
    return std::chrono::duration_cast<milliseconds>(clock_.now - FakeClock().now);
  }
  std::vector<Printed> printed;
  std::function<void()> whilePrinting;

 private:
  FakePrinterService& printers_;
  FakeClock& clock_;
};

class OwnCopy final : public ProgramInstances {
 public:
  std::int64_t OwnProcessId() override { return 4242; }
  bool IsCopyRunning(std::int64_t processId) override { return running == processId; }
  std::int64_t running = 0;
};

class StartTest : public ::testing::Test {
 protected:
  StartTest() {
    printers.printers = {"A", "B", "C"};
    printers.serverDefault = "A";
  }
  PrintRunPorts Ports() {
    return {window, messages, pump, clock, rows, printers, filePrinter, settings, instances};
  }
  void Run() { Start(Ports()); }
  Strings Texts() const {
    Strings texts;
    for (const ShownMessage& shown : messages.shown) texts.push_back(shown.text);
    return texts;
  }
  std::vector<Printed> OnPrinter(const Strings& paths, const std::string& printer) const {
    std::vector<Printed> expected;
    for (const std::string& path : paths) expected.push_back({path, printer, {}});
    return expected;
  }
  // The printed files without their times.
  std::vector<Printed> PrintedFiles() const {
    std::vector<Printed> files = filePrinter.printed;
    for (Printed& file : files) file.at = {};
    return files;
  }

  RecordingWindow window;
  RecordingMessages messages;
  CountingPump pump;
  FakeClock clock;
  VectorRows rows;
  FakePrinterService printers;
  RecordingFilePrinter filePrinter{printers, clock};
  MemorySettings settings;
  OwnCopy instances;
};

// A print server on which every printer is stopped; it records the jobs it is asked about.
class StoppedPrinterJobs final : public PrintJobs {
 public:
  PrinterStatus ReadPrinterStatus(const std::string& /*printer*/) override {
    return {true, false, true, "out of paper"};
  }
  std::vector<JobStatus> ReadJobStates(const std::vector<PrintJobRef>& jobs) override {
    asked = jobs;
    return {};
  }
  std::vector<QueuedJob> ListDefaultQueue(std::string& /*printer*/) override { return {}; }
  std::vector<PrintJobRef> asked;
};

std::string StartReport(int line, const std::string& description) {
  return description + "\r\nin Vantrel11/7/2013.Form1.Start at line " + std::to_string(line) +
         "\r\rPlease email screenshot of this message to support@orvendal.example";
}

TEST_F(StartTest, AnEmptyListSaysSoAndTouchesNeitherPrintersNorTheReader) {
  Run();
  EXPECT_EQ(Texts(), Strings{"No files added."});
  EXPECT_TRUE(printers.calls.empty());
  EXPECT_TRUE(filePrinter.printed.empty());
  EXPECT_EQ(window.progress, std::vector<double>{0});
  EXPECT_FALSE(window.busy);
}

TEST_F(StartTest, EveryFilePrintsOnceInOrderOnTheChosenPrinterThenDone) {
  rows.rows = {"/a.pdf", "/b b.pdf", "/c.pdf"};
  Run();
  EXPECT_EQ(PrintedFiles(), OnPrinter(rows.rows, "B"));
  // Each file's progress before it prints; every file followed by the two-second pause.
  EXPECT_EQ(window.progress, (std::vector<double>{1.0 / 3 * 100, 2.0 / 3 * 100, 100, 0}));
  EXPECT_EQ(filePrinter.printed[1].at - filePrinter.printed[0].at, milliseconds(2000));
  EXPECT_GE(filePrinter.Elapsed() - filePrinter.printed[2].at, milliseconds(2000));
  EXPECT_EQ(Texts(), Strings{"Done."});
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"A", false}));
  EXPECT_FALSE(window.busy);
  EXPECT_GT(pump.count, 2);
}

// Whatever made a printer the default before the run is what is in force after it.
struct RestoreCase {
  const char* name;
  std::string serverDefault;
  std::optional<std::string> ownDefault;
  std::string chosen;
};
void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }

class RestoreTest : public StartTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, TheEarlierDefaultIsInForceAgainAfterTheRun) {
  const RestoreCase& c = GetParam();
  printers.serverDefault = c.serverDefault;
  printers.ownDefault = c.ownDefault;
  window.chosen = c.chosen;
  const DefaultPrinterState before = printers.State();
  rows.rows = {"/a.pdf", "/b.pdf"};
  Run();
  EXPECT_EQ(PrintedFiles(), OnPrinter(rows.rows, c.chosen));
  EXPECT_EQ(printers.State(), before);
  EXPECT_EQ(Texts(), Strings{"Done."});
  EXPECT_TRUE(settings.values.empty()) << "the run's record stays behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoreTest,
                         ::testing::Values(RestoreCase{"TheUsersOwnDefault", "A", "C", "B"},
                                           RestoreCase{"TheServersDefault", "A", std::nullopt, "B"},
                                           RestoreCase{"NoDefaultAtAll", "", std::nullopt, "B"},
                                           RestoreCase{"ChosenIsTheOwnDefault", "A", "B", "B"},
                                           RestoreCase{"ChosenIsTheServersDefault", "B",
                                                       std::nullopt, "B"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A switch that fails would leave every file to come out on a printer the user did not choose.
struct SwitchFailureCase {
  const char* name;
  std::string chosen;
  std::optional<StepError> failure;
  std::string description;
};
void PrintTo(const SwitchFailureCase& c, std::ostream* out) { *out << c.name; }

class SwitchFailureTest : public StartTest,
                          public ::testing::WithParamInterface<SwitchFailureCase> {};

TEST_P(SwitchFailureTest, IsReportedAt106AndNothingPrints) {
  const SwitchFailureCase& c = GetParam();
  window.chosen = c.chosen;
  printers.setFailure = c.failure;
  printers.ownDefault = "C";
  rows.rows = {"/a.pdf", "/b.pdf"};
  Run();
  EXPECT_EQ(Texts(), Strings{StartReport(106, c.description)});
  EXPECT_TRUE(filePrinter.printed.empty());
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"C", true}));
  EXPECT_EQ(window.progress, std::vector<double>{0});
  EXPECT_FALSE(window.busy);
  EXPECT_TRUE(settings.values.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchFailureTest,
                         ::testing::Values(SwitchFailureCase{"ChosenPrinterGone", "Q", std::nullopt,
                                                             "There is no printer named \"Q\"."},
                                           SwitchFailureCase{"NoPrinterChosen", "", std::nullopt,
                                                             "There is no printer named \"\"."},
                                           SwitchFailureCase{
                                               "ServerRefused", "B",
                                               StepError(1282, "The print server went away."),
                                               "The print server went away."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartTest, AnUnreadableDefaultIsToldThenTheFilesPrintAndTheRestoreFailsAt130) {
  rows.rows = {"/a.pdf"};
  printers.defaultFailure = StepError(1282, "The print server cannot be reached.");
  Run();
  EXPECT_EQ(PrintedFiles(), OnPrinter(rows.rows, "B"));
  EXPECT_EQ(Texts(), (Strings{"Error No: 1282\r\nThe print server cannot be reached.\r\n"
                              "Has occured in modPrinters.GetDefaultPrinter\r\n"
                              "Please contact Technical Support",
                              StartReport(130,
                                          "The default printer in force before the run could "
                                          "not be read, so it was not put back."),
                              "Done."}));
}

TEST_F(StartTest, AFailedRestoreIsReportedAt130AndItsRecordStaysForTheNextStart) {
  rows.rows = {"/a.pdf"};
  printers.ownDefault = "C";
  printers.restoreFailure = StepError(1282, "The print server went away.");
  Run();
  EXPECT_EQ(Texts(), (Strings{StartReport(130, "The print server went away."), "Done."}));
  const auto record = ParseRunRecord(settings.values["RestorePrinter"]);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(*record, (RunRecord{4242, {"C", true}, "B"}));
}

TEST_F(StartTest, WhileTheDefaultIsSwitchedTheSettingsHoldWhatToPutBack) {
  rows.rows = {"/a.pdf", "/b.pdf"};
  printers.ownDefault = "C";
  std::vector<std::optional<RunRecord>> seen;
  filePrinter.whilePrinting = [&] {
    seen.push_back(ParseRunRecord(settings.values["RestorePrinter"]));
  };
  Run();
  const RunRecord expected{4242, {"C", true}, "B"};
  EXPECT_EQ(seen, (std::vector<std::optional<RunRecord>>{expected, expected}));
  EXPECT_EQ(settings.values.count("RestorePrinter"), 0u);
}

TEST_F(StartTest, RowsRemovedMidRunAreReportedAndNoReaderStartsForThem) {
  rows.rows = {"/a.pdf", "/b.pdf", "/c.pdf"};
  filePrinter.whilePrinting = [&] {
    if (rows.rows.size() == 3) rows.rows.resize(1);
  };
  Run();
  // Rows 2 and 3 no longer exist: no reader for them, neither with the last path nor without one.
  EXPECT_EQ(PrintedFiles(), OnPrinter({"/a.pdf"}, "B"));
  const Strings shown = Texts();
  ASSERT_EQ(shown.size(), 5u);  // rows 2 and 3: the progress value and the read both fail
  EXPECT_NE(shown[0].find("at line 112"), std::string::npos);
  EXPECT_EQ(shown[1], StartReport(116, "Index out of bounds"));
  EXPECT_EQ(shown.back(), "Done.");
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"A", false}));
}

TEST_F(StartTest, AClosedWindowStartsNoFurtherFileAndPutsTheDefaultBack) {
  rows.rows = {"/a.pdf", "/b.pdf", "/c.pdf"};
  printers.ownDefault = "C";
  filePrinter.whilePrinting = [&] { window.closeRequested = true; };
  Run();
  EXPECT_EQ(PrintedFiles(), OnPrinter({"/a.pdf"}, "B"));
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"C", true}));
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(settings.values.empty());
  EXPECT_FALSE(window.busy);
}

TEST_F(StartTest, AWindowClosedDuringThePauseEndsTheRunWithoutWaitingOutThePause) {
  rows.rows = {"/a.pdf", "/b.pdf"};
  milliseconds closedAt{-1};
  pump.whilePumping = [&] {
    // Half a second into the pause after the first file, the user closes the window.
    if (filePrinter.printed.size() == 1 && closedAt < milliseconds(0) &&
        filePrinter.Elapsed() - filePrinter.printed[0].at >= milliseconds(500)) {
      closedAt = filePrinter.Elapsed();
      window.closeRequested = true;
    }
  };
  Run();
  ASSERT_GE(closedAt, milliseconds(0));
  EXPECT_LE(filePrinter.Elapsed() - closedAt, milliseconds(10));
  EXPECT_EQ(PrintedFiles(), OnPrinter({"/a.pdf"}, "B"));
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"A", false}));
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(settings.values.empty());
}

TEST_F(StartTest, AStartDuringARunDoesNothingAndEachFilePrintsOnce) {
  rows.rows = {"/a.pdf", "/b.pdf"};
  PrintRunner runner;
  int startsDuringRun = 0;
  filePrinter.whilePrinting = [&] {
    EXPECT_TRUE(runner.InProgress());
    ++startsDuringRun;
    runner.Start(Ports());  // a second click on "Start Printing"
  };
  runner.Start(Ports());
  EXPECT_EQ(startsDuringRun, 2);
  EXPECT_EQ(PrintedFiles(), OnPrinter(rows.rows, "B"));
  EXPECT_EQ(Texts(), Strings{"Done."});
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"A", false}));
  EXPECT_FALSE(runner.InProgress());

  runner.Start(Ports());  // a later run is a run again
  EXPECT_EQ(filePrinter.printed.size(), 4u);
}

TEST_F(StartTest, OnAPrinterThatCannotPrintNowNoPrintsNothingAndYesPrintsAndFollowsTheJobs) {
  rows.rows = {"/a.pdf", "/b.pdf"};
  StoppedPrinterJobs jobs;
  JobWatcher watcher(jobs, messages, clock);
  PrintRunPorts ports = Ports();
  ports.watcher = &watcher;

  messages.answer = kAnswerNo;
  Start(ports);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].rfind("The printer \"B\" cannot print now", 0), 0u);
  EXPECT_TRUE(filePrinter.printed.empty());
  EXPECT_EQ(printers.calls, Strings{"ReadDefaultPrinterState"});
  EXPECT_EQ(printers.State().name, "A");
  EXPECT_TRUE(settings.values.empty());
  EXPECT_EQ(window.progress, std::vector<double>{0});
  EXPECT_FALSE(window.busy);

  messages.answer = kAnswerYes;
  messages.shown.clear();
  Start(ports);
  EXPECT_EQ(PrintedFiles(), OnPrinter(rows.rows, "B"));
  EXPECT_EQ(Texts().back(), "Done.");
  clock.now += kJobPollInterval;
  watcher.Poll();
  EXPECT_EQ(jobs.asked, (std::vector<PrintJobRef>{{"B", 1}, {"B", 2}}));
}

}  // namespace
}  // namespace quillmere
