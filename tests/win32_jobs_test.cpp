// What the Windows spooler under Wine shows of print jobs and printer states, through the jobs
// backend: Wine takes its printers from the private print server that scripts/test-windows starts
// (queues A, B and C). A document is printed on B the way a reader prints, through the spooler.
#include <gtest/gtest.h>
#include <windows.h>
// windows.h first: the spooler header builds on it.
#include <winspool.h>
#undef SetDefaultPrinter

#include <string>
#include <vector>

#include "core/ports.h"
#include "platform/win32/win32_jobs.h"
#include "platform/win32/win32_printers.h"

namespace quillmere {
namespace {

class Win32JobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(GetEnvironmentVariableW(L"CUPS_SERVER", nullptr, 0), 0u)
        << "CUPS_SERVER names no print server: run the tests through scripts/test-windows";
    saved_ = printers_.ReadDefaultPrinterState().name;
    printers_.SetDefaultPrinter("B");
  }
  void TearDown() override {
    if (!saved_.empty()) printers_.SetDefaultPrinter(saved_);
  }

  Win32Jobs jobs;

 private:
  Win32Printers printers_;
  std::string saved_;
};

// Wine's spooler keeps a document only while it is written, and its job listing (EnumJobsW) is
// not implemented: it fails and asks for no room. The run then knows no job of the reader's and
// says nothing beyond "Done."; the printer reads as ready, so no question comes before a run.
TEST_F(Win32JobsTest, UnderWineNoJobIsListedAndTheReadyPrinterAsksNothing) {
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<wchar_t*>(L"B"), &printer, nullptr));
  DOC_INFO_1W document{};
  document.pDocName = const_cast<wchar_t*>(L"probe.pdf");
  document.pDatatype = const_cast<wchar_t*>(L"RAW");
  const DWORD id = StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&document));
  EXPECT_NE(id, 0u);
  std::string name;
  try {
    jobs.ListDefaultQueue(name);
    ADD_FAILURE() << "the spooler listed the jobs of B";
  } catch (const StepError& error) {
    EXPECT_EQ(error.Number(), ERROR_NOT_SUPPORTED);
  }
  EXPECT_EQ(name, "B");
  EXPECT_THROW(jobs.ReadJobStates({{"B", static_cast<std::int32_t>(id)}}), StepError);
  EndDocPrinter(printer);
  ClosePrinter(printer);

  const PrinterStatus status = jobs.ReadPrinterStatus("B");
  EXPECT_FALSE(status.stopped || status.paused || !status.accepting) << status.message;
}

// A printer removed (or renamed) since the run has taken its jobs with it: they read as gone, and
// asking about them is no failure that would hide the other printers' jobs.
TEST_F(Win32JobsTest, TheJobsOfAPrinterThatIsGoneAreGone) {
  const std::vector<JobStatus> states = jobs.ReadJobStates({{"Removed since", 5}});
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].state, JobState::kGone);
}

// The spooler's bits as the watcher reads them: which printer states are stops (told at once)
// and which are trouble told after a while, and what a job tells of trouble at its printer.
TEST(Win32StatusBitsTest, TroubleIsAStopOrAReasonOfTheJob) {
  struct PrinterCase {
    DWORD bits;
    bool stopped;
    std::string message;
  };
  const PrinterCase printers[] = {
      {0, false, ""},
      {PRINTER_STATUS_PAPER_OUT, true, "out of paper"},
      {PRINTER_STATUS_ERROR, true, "error"},
      {PRINTER_STATUS_OFFLINE, false, "offline"},
      {PRINTER_STATUS_ERROR | PRINTER_STATUS_NOT_AVAILABLE, false, "not available"},
  };
  for (const PrinterCase& c : printers) {
    const PrinterStatus status = PrinterStatusOf(c.bits);
    EXPECT_EQ(status.stopped, c.stopped) << c.bits;
    EXPECT_EQ(status.message, c.message) << c.bits;
  }
  struct JobCase {
    DWORD bits;
    JobState state;
    std::vector<std::string> reasons;
  };
  const JobCase jobs[] = {
      {JOB_STATUS_PRINTING, JobState::kProcessing, {}},
      {JOB_STATUS_ERROR | JOB_STATUS_PRINTING, JobState::kStopped, {kJobPrinterError}},
      {JOB_STATUS_OFFLINE | JOB_STATUS_USER_INTERVENTION,
       JobState::kStopped,
       {kJobPrinterOffline, kJobNeedsAttention}},
      {JOB_STATUS_PAPEROUT, JobState::kStopped, {kJobPaperOut}},
      {JOB_STATUS_BLOCKED_DEVQ, JobState::kStopped, {kJobQueueBlocked}},
      {JOB_STATUS_PRINTED | JOB_STATUS_DELETING, JobState::kCompleted, {}},
  };
  for (const JobCase& c : jobs) {
    const JobStatus status = JobStatusOf(c.bits, "Printer not responding");
    EXPECT_EQ(status.state, c.state) << c.bits;
    EXPECT_EQ(status.reasons, c.reasons) << c.bits;
    EXPECT_EQ(status.message, "Printer not responding");
  }
}

}  // namespace
}  // namespace quillmere
