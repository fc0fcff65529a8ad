// The print run over recording fakes: what the user gets from a run (each file printed once, in
// list order, on the chosen printer; the earlier default in force afterwards; the messages seen)
// in the cases that go well and in those that do not.
#include "printing/print_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "core/messages.h"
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
  std::string LastFailure() const override {
    return printed.back().path == failing ? "the reader failed" : "";
  }
  void FinishRun() override { finishedOn.push_back(printers_.State().name); }
  milliseconds Elapsed() const {
    return std::chrono::duration_cast<milliseconds>(clock_.now - FakeClock().now);
  }
  std::vector<Printed> printed;
  std::vector<std::string> finishedOn;  // the default printer at each end of a run's printing
  std::function<void()> whilePrinting;
  std::string failing;  // the file whose reader fails

 private:
  FakePrinterService& printers_;
  FakeClock& clock_;
};

// Everything a run talks to, with the printers A, B and C, A the server's default.
struct RunFakes {
  RunFakes() {
    printers.printers = {"A", "B", "C"};
    printers.serverDefault = "A";
  }
  PrintRunPorts Ports() {
    return {window, messages, pump, clock, rows, printers, filePrinter, settings, instances};
  }

  RecordingWindow window;
  RecordingMessages messages;
  CountingPump pump;
  FakeClock clock;
  VectorRows rows;
  FakePrinterService printers;
  RecordingFilePrinter filePrinter{printers, clock};
  MemorySettings settings;
  FakeInstances instances;
};

class StartTest : public ::testing::Test, protected RunFakes {
 protected:
  void Run() { Start(Ports(), control); }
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

  RunControl control;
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
  EXPECT_EQ(filePrinter.finishedOn, std::vector<std::string>{"B"});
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

TEST_F(StartTest, AnUnreadableDefaultIsToldOnceAndNothingIsSwitchedOrPrinted) {
  rows.rows = {"/a.pdf"};
  printers.ownDefault = "C";
  printers.defaultFailure = StepError(1282, "The print server cannot be reached.");
  Run();
  EXPECT_EQ(Texts(), Strings{"Error No: 1282\r\nThe print server cannot be reached.\r\n"
                             "Has occured in modPrinters.GetDefaultPrinter\r\n"
                             "Please contact Technical Support"});
  EXPECT_TRUE(filePrinter.printed.empty());
  printers.defaultFailure.reset();
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"C", true}));
  EXPECT_EQ(window.progress, std::vector<double>{0});
  EXPECT_FALSE(window.busy);
  EXPECT_TRUE(settings.values.empty());
}

TEST_F(StartTest, WhileAnotherCopyPrintsARunIsRefusedAndTouchesNothing) {
  rows.rows = {"/a.pdf"};
  instances.heldElsewhere = true;
  Run();
  EXPECT_EQ(Texts(), Strings{"Another Quillmere window is printing now.\r\r"
                             "Start again when it has finished."});
  EXPECT_TRUE(printers.calls.empty());
  EXPECT_TRUE(filePrinter.printed.empty());
  EXPECT_EQ(window.progress, std::vector<double>{0});
  EXPECT_FALSE(window.busy);
}

TEST_F(StartTest, TheRunHoldsTheLockUntilTheDefaultIsBack) {
  rows.rows = {"/a.pdf", "/b.pdf"};
  std::vector<bool> heldWhilePrinting;
  filePrinter.whilePrinting = [&] { heldWhilePrinting.push_back(instances.held); };
  printers.calls.clear();
  Run();
  EXPECT_EQ(heldWhilePrinting, (std::vector<bool>{true, true}));
  EXPECT_FALSE(instances.held);
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"A", false}));
}

TEST_F(StartTest, ALockThatCannotBeTakenRefusesTheRunAndSaysWhy) {
  rows.rows = {"/a.pdf"};
  instances.lockFailure = StepError(30, "The lock file /x/run.lock cannot be used: Read-only");
  Run();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Printing cannot start: the lock that keeps two print runs apart cannot be taken."
            "\r\rThe lock file /x/run.lock cannot be used: Read-only");
  EXPECT_EQ(messages.shown[0].style, kStyleCritical);
  EXPECT_TRUE(printers.calls.empty());
  EXPECT_TRUE(filePrinter.printed.empty());
}

// A record whose run may still print (another session's window on this computer): the run leaves
// it and the default alone, and lets go of the lock.
TEST_F(StartTest, ARecordOfARunThatStillRunsRefusesTheRun) {
  rows.rows = {"/a.pdf"};
  printers.ownDefault = "B";
  instances.host = "desk";
  instances.running = {{77, 500}};
  settings.values["RestorePrinter"] = "77 own :C :B :desk 500 1700000000";
  LeftRunCheck check(instances, messages);
  PrintRunPorts ports = Ports();
  ports.leftRuns = &check;
  Start(ports, control);
  EXPECT_EQ(Texts(), Strings{"Another Quillmere window is printing now.\r\r"
                             "Start again when it has finished."});
  EXPECT_TRUE(printers.calls.empty());
  EXPECT_EQ(settings.values["RestorePrinter"], "77 own :C :B :desk 500 1700000000");
  EXPECT_FALSE(instances.held);
  instances.running.clear();  // that window has gone
  messages.shown.clear();
  Start(ports, control);
  EXPECT_EQ(PrintedFiles(), OnPrinter({"/a.pdf"}, "B"));
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"C", true}));
  EXPECT_EQ(Texts(), Strings{"Done."});
}

// Boxes that tell whether the run lock is held while they are shown.
class LockWatchingMessages final : public MessageBoxes {
 public:
  explicit LockWatchingMessages(FakeInstances& instances) : instances_(instances) {}
  int ShowMessage(const std::string&, int, const std::string&) override {
    heldWhileShown.push_back(instances_.held);
    return kAnswerOk;
  }
  std::vector<bool> heldWhileShown;

 private:
  FakeInstances& instances_;
};

TEST_F(StartTest, TheLockIsLetGoOnceTheDefaultIsBackBeforeAnyBox) {
  rows.rows = {"/a.pdf"};
  LockWatchingMessages boxes(instances);
  Start({window, boxes, pump, clock, rows, printers, filePrinter, settings, instances}, control);
  EXPECT_EQ(boxes.heldWhileShown, std::vector<bool>{false});  // "Done."
}

// The print server goes away before the end of a run, so its restore fails; it comes back, and the
// user starts another run in the same window: the user's own default, not the printer the first
// run chose, is in force at the end.
TEST_F(StartTest, ARunAfterAFailedRestorePutsBackTheUsersOwnDefault) {
  rows.rows = {"/a.pdf"};
  printers.ownDefault = "C";
  printers.restoreFailure = StepError(1282, "The print server went away.");
  Run();
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"B", true}));
  printers.restoreFailure.reset();
  messages.shown.clear();
  window.chosen = "A";
  Run();
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"C", true}));
  EXPECT_EQ(Texts(), Strings{"Done."});
  EXPECT_TRUE(settings.values.empty());
}

// Run 1 on B cannot put C back; run 2 on A can neither put it back nor switch (line 106): the
// record of the user's own default must outlive both, so the next start puts C back.
TEST_F(StartTest, AFailedSwitchAfterAFailedRestoreKeepsTheUsersOwnDefaultForTheNextStart) {
  rows.rows = {"/a.pdf"};
  printers.ownDefault = "C";
  printers.restoreFailure = StepError(1282, "The print server went away.");
  Run();
  printers.setFailure = printers.restoreFailure;
  window.chosen = "A";
  Run();
  printers.restoreFailure.reset();
  printers.setFailure.reset();
  RestoreAfterInterruptedRun(printers, settings, instances);
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"C", true}));
  EXPECT_EQ(PrintedFiles(), OnPrinter(rows.rows, "B"));
}

// The restore still fails when the next run begins: that run puts back the user's own default
// from the record, and keeps the record until it has done so.
TEST_F(StartTest, ARecordThatCannotBeSettledYetGivesTheRunItsEarlierDefault) {
  rows.rows = {"/a.pdf"};
  printers.ownDefault = "B";
  settings.values["RestorePrinter"] = "77 own :C :B";
  printers.restoreFailure = StepError(1282, "The print server went away.");
  window.chosen = "A";
  std::optional<RunRecord> whilePrinting;
  filePrinter.whilePrinting = [&] {
    whilePrinting = ParseRunRecord(settings.values["RestorePrinter"]);
    printers.restoreFailure.reset();  // the server is back before the run ends
  };
  Run();
  ASSERT_TRUE(whilePrinting.has_value());
  EXPECT_EQ(whilePrinting->earlier, (DefaultPrinterState{"C", true}));
  EXPECT_EQ(whilePrinting->switchedTo, "A");
  EXPECT_EQ(PrintedFiles(), OnPrinter(rows.rows, "A"));
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"C", true}));
  EXPECT_TRUE(settings.values.empty());
}

TEST_F(StartTest, ASessionSaveWithNoRunInProgressChangesNothing) {
  rows.rows = {"/a.pdf", "/b.pdf"};
  PrintRunner runner;
  runner.StopAtNextFile();
  runner.Start(Ports());
  EXPECT_EQ(PrintedFiles(), OnPrinter(rows.rows, "B"));
  EXPECT_EQ(Texts(), Strings{"Done."});
}

TEST_F(StartTest, ASessionSaveStopsTheRunAtTheNextFileAndPutsTheDefaultBack) {
  rows.rows = {"/a.pdf", "/b.pdf", "/c.pdf"};
  printers.ownDefault = "C";
  filePrinter.whilePrinting = [&] { control.stop = StopCause::kSessionSave; };
  Run();
  EXPECT_EQ(PrintedFiles(), OnPrinter({"/a.pdf"}, "B"));
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"C", true}));
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].rfind("1 of 3 files were printed.", 0), 0u) << Texts()[0];
  EXPECT_TRUE(settings.values.empty());
  EXPECT_EQ(window.progress.back(), 0);
}

// "Stop Printing" asked at one moment of a run of six files, answered `answer`.
struct StopCase {
  const char* name;
  int afterFiles;     // asked once this many files are handed over,
  bool whileHanding;  // while the last of them is handed over, else at the next event pump
  int answer;
  int quietMs;  // how long after the start the question is not asked
  int printed;
  const char* named;  // the file the question names; "" when none is asked
};

class StopTest : public StartTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, TheNamedFileIsTheLastThatGoes) {
  const StopCase& c = GetParam();
  rows.rows = {"/a.pdf", "/b.pdf", "/c.pdf", "/d.pdf", "/e.pdf", "/f.pdf"};
  const Strings list = rows.rows;
  printers.ownDefault = "C";
  PrintRunner runner;
  bool asked = false;
  const auto ask = [&] {
    if (asked || static_cast<int>(filePrinter.printed.size()) != c.afterFiles) return;
    asked = true;
    runner.AskToStop(milliseconds(c.quietMs));
  };
  (c.whileHanding ? filePrinter.whilePrinting : pump.whilePumping) = ask;
  messages.answer = c.answer;
  runner.Start(Ports());
  EXPECT_EQ(PrintedFiles(), OnPrinter(Strings(list.begin(), list.begin() + c.printed), "B"));
  Strings expected;
  if (*c.named != 0) expected.push_back("Stop printing after \"" + std::string(c.named) + "\"?");
  expected.push_back(
      c.printed == 6 ? "Done." : "Stopped after " + std::to_string(c.printed) + " of 6 files.");
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"C", true}));
  EXPECT_EQ(rows.rows, list);
  EXPECT_FALSE(runner.InProgress());
}

const StopCase kStopCases[] = {
    {"WhileTheSecondIsHandedOver", 2, true, kAnswerYes, 0, 2, "/b.pdf"},
    {"DuringThePauseAfterTheThird", 3, false, kAnswerYes, 0, 3, "/c.pdf"},
    {"BeforeTheFirst", 0, false, kAnswerYes, 0, 1, "/a.pdf"},
    {"WhileTheLastIsHandedOver", 6, true, kAnswerYes, 0, 6, "/f.pdf"},
    {"AnsweredNo", 2, true, kAnswerNo, 0, 6, "/b.pdf"},
    // The second click of a double click on "Start Printing" arrives right after the start.
    {"WithinADoubleClick", 0, false, kAnswerYes, 500, 6, ""},
    {"AfterADoubleClicksTime", 2, false, kAnswerYes, 500, 2, "/b.pdf"},
};

// The print server's queues: each job in the state given (else gone), every printer stopped; a
// cancel of the job `refused` fails.
class QueueJobs final : public PrintJobs {
 public:
  PrinterStatus ReadPrinterStatus(const std::string&) override { return {true, false, true, ""}; }
  std::vector<JobStatus> ReadJobStates(const std::vector<PrintJobRef>& jobs) override {
    std::vector<JobStatus> found;
    for (const PrintJobRef& job : jobs) {
      found.push_back({job, states.contains(job.id) ? states[job.id] : JobState::kGone, {}});
    }
    return found;
  }
  std::vector<QueuedJob> ListDefaultQueue(std::string&) override { return {}; }
  void CancelJob(const PrintJobRef& job) override {
    if (job.id == refused) throw StepError(1, "not allowed");
    cancelled.push_back(job);
    states[job.id] = JobState::kCanceled;
  }
  std::map<std::int32_t, JobState> states;
  std::vector<PrintJobRef> cancelled;
  std::int32_t refused = 0;
};

class RecordingMarks final : public RowMarks {
 public:
  void ClearMarks() override { marks.clear(); }
  void MarkRow(std::uint64_t id, RowFate fate, const std::string& why) override {
    marks[id] = FateText(fate, why);
  }
  std::map<std::uint64_t, std::string> marks;
};

TEST_F(StartTest, AStopOffersToCancelExactlyTheRunsWaitingJobsAndEachRowTellsItsFate) {
  rows.rows = {"/a.pdf", "/b.pdf", "/c.pdf", "/d.pdf", "/e.pdf", "/f.pdf"};
  QueueJobs jobs;
  // b printed, c and d wait (d is held), and another user's job 99 waits on the same queue.
  jobs.states = {{2, JobState::kCompleted},
                 {3, JobState::kPending},
                 {4, JobState::kHeld},
                 {99, JobState::kPending}};
  jobs.refused = 4;
  RecordingMarks marks;
  marks.marks[1] = "left from the run before";
  filePrinter.failing = "/a.pdf";
  PrintRunner runner;
  filePrinter.whilePrinting = [&] {
    if (filePrinter.printed.size() == 4) runner.AskToStop(milliseconds(0));
  };
  messages.answer = kAnswerYes;
  PrintRunPorts ports = Ports();
  ports.marks = &marks;
  ports.jobs = &jobs;
  runner.Start(ports);
  EXPECT_EQ(Texts(),
            (Strings{"Stop printing after \"/d.pdf\"?",
                     "2 files of this run are still waiting in the queue of B. Cancel them?",
                     "These files could not be cancelled; cancel them in the printer's "
                     "queue:\r\"/d.pdf\": not allowed",
                     "Stopped after 4 of 6 files."}));
  EXPECT_EQ(jobs.cancelled, (std::vector<PrintJobRef>{{"B", 3}}));
  std::vector<PrintJobRef> asked;
  for (const RunRow& row : runner.LastRun())
    asked.insert(asked.end(), row.jobs.begin(), row.jobs.end());
  UpdateFates(jobs.ReadJobStates(asked), {"B"}, runner.LastRun(), marks);
  const std::string waiting =
      "Waiting in the printer's queue: it is held in the printer's queue until someone releases it";
  EXPECT_EQ(marks.marks, (std::map<std::uint64_t, std::string>{
                             {1, "Not printed: the reader failed"},
                             {2, "Printed"},
                             {3, "Cancelled"},
                             {4, waiting},
                             {5, "Not started: the run was stopped before this file"},
                             {6, "Not started: the run was stopped before this file"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, StopTest, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The session-stop box tells what became of the default printer, whether it came back or not.
TEST_F(StartTest, TheSessionStopBoxSaysWhetherTheDefaultCameBack) {
  for (const bool fails : {false, true}) {
    messages.shown.clear();
    settings.values.clear();
    rows.rows = {"/a.pdf", "/b.pdf"};
    printers.ownDefault = "C";
    printers.restoreFailure.reset();
    if (fails) printers.restoreFailure = StepError(1282, "The print server went away.");
    filePrinter.whilePrinting = [&] { control.stop = StopCause::kSessionSave; };
    Run();
    control.stop = StopCause::kNone;
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back(), fails ? "1 of 2 files were printed. Printing stopped because the "
                                      "desktop session is being saved or is ending. The default "
                                      "printer could not be put back; Quillmere puts it back at "
                                      "its next start."
                                    : std::string("1 of 2") + kRunStoppedMessage);
  }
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

// A run over three files in which the window is asked to close during the run's `closeAt`-th
// pump of events (0: never): the files started before the close and after the run.
struct ClosedRun {
  Strings startedBeforeTheClose;
  Strings started;
  Strings messages;
  DefaultPrinterState defaultAfter;
  int pumps = 0;
};
ClosedRun RunClosingAt(int closeAt) {
  RunFakes fakes;
  fakes.rows.rows = {"/docs/a.pdf", "/docs/b.pdf", "/docs/c.pdf"};
  ClosedRun outcome;
  const auto started = [&] {
    Strings paths;
    for (const Printed& file : fakes.filePrinter.printed) paths.push_back(file.path);
    return paths;
  };
  fakes.pump.whilePumping = [&] {
    if (fakes.pump.count != closeAt) return;
    fakes.window.closeRequested = true;
    outcome.startedBeforeTheClose = started();
  };
  PrintRunner().Start(fakes.Ports());
  outcome.started = started();
  for (const ShownMessage& shown : fakes.messages.shown) outcome.messages.push_back(shown.text);
  outcome.defaultAfter = fakes.printers.State();
  outcome.pumps = fakes.pump.count;
  return outcome;
}

// Whenever the close arrives, also while the run lets events run right before a file starts, no
// file starts after it: the files printed are those started before the close, the earlier default
// is back, and a run cut short does not say "Done.".
TEST(PrintRunCloseTest, NoFileStartsAfterACloseWheneverItArrives) {
  const ClosedRun whole = RunClosingAt(0);
  ASSERT_EQ(whole.started, (Strings{"/docs/a.pdf", "/docs/b.pdf", "/docs/c.pdf"}));
  for (int closeAt = 1; closeAt <= whole.pumps; ++closeAt) {
    const ClosedRun closed = RunClosingAt(closeAt);
    EXPECT_EQ(closed.started, closed.startedBeforeTheClose) << "closed at pump " << closeAt;
    if (closed.started.size() < whole.started.size()) {
      EXPECT_EQ(closed.messages, Strings{}) << "closed at pump " << closeAt;
    }
    EXPECT_EQ(closed.defaultAfter, (DefaultPrinterState{"A", false})) << closeAt;
  }
}

// Whatever the user removes, moves or adds while a run prints: every row the run began with that
// was not removed before its turn prints exactly once, each when no such row stands above it in
// the list, nothing else prints, and no report is shown.
TEST(PrintRunEditsTest, EachRowOfTheRunPrintsOnceInTheListsOrderOfTheMoment) {
  std::mt19937 random(20261208);
  for (int round = 0; round < 300; ++round) {
    RunFakes fakes;
    VectorRows& rows = fakes.rows;
    RecordingFilePrinter& filePrinter = fakes.filePrinter;
    const int count = 1 + static_cast<int>(random() % 7);
    std::set<std::string> run;
    for (int i = 0; i < count; ++i) {
      rows.rows.push_back("/run" + std::to_string(i) + ".pdf");
      run.insert(rows.rows.back());
    }
    std::set<std::string> printed;
    std::set<std::string> removedBeforeTurn;
    int added = 0;
    int edits = 0;
    const auto pick = [&](int size) { return 1 + static_cast<int>(random() % size); };
    fakes.pump.whilePumping = [&] {
      if (edits >= 5 || random() % 40 != 0) return;
      ++edits;
      const int size = rows.RowCount();
      switch (random() % 3) {
        case 0: {
          if (size == 0) return;
          const int at = pick(size);
          const std::string& row = rows.rows[static_cast<std::size_t>(at - 1)];
          if (run.count(row) != 0 && printed.count(row) == 0) removedBeforeTurn.insert(row);
          rows.Remove(at);
          break;
        }
        case 1:
          if (size < 2) return;
          rows.Move(pick(size), pick(size - 1));
          break;
        default:
          rows.AppendFileRow("/added" + std::to_string(added++) + ".pdf");
      }
    };
    filePrinter.whilePrinting = [&] {
      const std::string& path = filePrinter.printed.back().path;
      ASSERT_EQ(run.count(path), 1u) << path << " was not in the list when the run began";
      ASSERT_TRUE(printed.insert(path).second) << path << " printed twice";
      for (const std::string& row : rows.rows) {
        if (row == path) break;
        ASSERT_FALSE(run.count(row) != 0 && printed.count(row) == 0)
            << row << " stands above " << path << " and has not printed";
      }
    };
    PrintRunner().Start(fakes.Ports());
    if (HasFatalFailure()) return;
    std::set<std::string> accounted = printed;
    accounted.insert(removedBeforeTurn.begin(), removedBeforeTurn.end());
    EXPECT_EQ(accounted, run) << "round " << round;
    EXPECT_EQ(printed.size() + removedBeforeTurn.size(), run.size()) << "round " << round;
    ASSERT_EQ(fakes.messages.shown.size(), 1u) << "round " << round;
    EXPECT_EQ(fakes.messages.shown[0].text, "Done.");
    EXPECT_EQ(fakes.printers.State(), (DefaultPrinterState{"A", false}));
    for (const double value : fakes.window.progress) EXPECT_LE(value, 100);
  }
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
  Start(ports, control);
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
  Start(ports, control);
  EXPECT_EQ(PrintedFiles(), OnPrinter(rows.rows, "B"));
  EXPECT_EQ(Texts().back(), "Done.");
  clock.now += kJobPollInterval;
  watcher.Poll();
  EXPECT_EQ(jobs.asked, (std::vector<PrintJobRef>{{"B", 1}, {"B", 2}}));
}

}  // namespace
}  // namespace quillmere
