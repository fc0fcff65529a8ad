// Following a run's print jobs through a fake print server and a fake clock: what the user is told
// for each job state, once per stopped printer, for at most thirty minutes, and never after the
// window has closed.
#include "printing/job_watch.h"
#include "printing/run_fates.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "fakes.h"

namespace quillmere {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using Strings = std::vector<std::string>;

// A print server whose jobs and printers the test sets; it counts the requests it answers.
class FakePrintJobs final : public PrintJobs {
 public:
  // The request is counted even when it throws. For a printer the test never set,
  // `printers[printer]` adds and returns a default, ready status.
  PrinterStatus ReadPrinterStatus(const std::string& printer) override {
    ++printerRequests;
    if (statusUnreadable) throw StepError(1282, "The print server cannot be reached.");
    return printers[printer];
  }
  // The request is counted before a possible throw. Jobs the test never set are left out of the
  // answer, not reported as gone.
  std::vector<JobStatus> ReadJobStates(const std::vector<PrintJobRef>& jobs) override {
    ++jobRequests;
    if (down) throw StepError(1282, "The print server cannot be reached.");
    std::vector<JobStatus> answer;
    for (const PrintJobRef& job : jobs) {
      const auto found = states.find(job.id);
      if (found != states.end()) {
        answer.push_back(found->second);
        // Each answer carries the reference it was asked with, so the watcher can match it to its
        // file.
        answer.back().job = job;
      }
    }
    return answer;
  }
  // Always names B as the default printer, with an empty queue.
  std::vector<QueuedJob> ListDefaultQueue(std::string& printer) override {
    printer = "B";
    return {};
  }
  // A job on printer B with that id, in the given state and with the given reasons; setting it
  // again replaces it.
  void Set(std::int32_t id, JobState state, Strings reasons = {}) {
    states[id] = {{"B", id}, state, std::move(reasons)};
  }

  std::map<std::string, PrinterStatus> printers;
  std::map<std::int32_t, JobStatus> states;
  int jobRequests = 0;
  int printerRequests = 0;
  bool down = false;
  bool statusUnreadable = false;
};

class JobWatchTest : public ::testing::Test {
 protected:
  // Files /1.pdf ... /n.pdf, each its own job 1 ... n on printer B, all waiting.
  void HandOver(int files) {
    for (int id = 1; id <= files; ++id) {
      server.Set(id, JobState::kPending);
      watcher.Follow("/" + std::to_string(id) + ".pdf", {{"B", id}});
    }
  }
  // The next poll, a second after the last.
  Strings PollLater() {
    clock.now += seconds(1);
    const std::size_t before = messages.shown.size();
    watcher.Poll();
    Strings texts;
    for (std::size_t i = before; i < messages.shown.size(); ++i) {
      texts.push_back(messages.shown[i].text);
    }
    return texts;
  }
  // The state the tests use for a stopped printer, which `StopPrinter` reports as "out of paper".
  void StopPrinter() { server.printers["B"] = {true, false, true, "out of paper"}; }

  FakePrintJobs server;
  RecordingMessages messages;
  FakeClock clock;
  // Declared last, so the server, messages and clock it uses already exist when it is built.
  JobWatcher watcher{server, messages, clock};
};

TEST_F(JobWatchTest, EachJobStateAndReasonGivesItsReportOrNothing) {
  struct Case {
    JobState state;
    Strings reasons;
    std::string report;  // "" for nothing at all
  };
  const std::string lead = "\"/1.pdf\" did not come out on the printer \"B\": ";
  const std::vector<Case> cases = {
      {JobState::kPending, {"none"}, ""},
      {JobState::kProcessing, {"job-printing"}, ""},
      {JobState::kCompleted, {"job-completed-successfully"}, ""},
      {JobState::kGone, {}, ""},
      {JobState::kAborted,
       {"aborted-by-system"},
       lead + "the printer could not be reached, and the print server gave up on it.\r\r"
              "Check that the printer is switched on and connected, then print the file again."},
      {JobState::kAborted,
       {"document-format-error"},
       lead + "the print server could not prepare it for the printer.\r\r"
              "Print it on another printer, or open it and print it from there."},
      {JobState::kCanceled,
       {"job-canceled-by-user"},
       lead + "it was cancelled on the print server.\r\r"
              "Print the file again if you still want it on paper."},
      {JobState::kCanceled,
       {"job-canceled-at-device"},
       lead + "it was cancelled at the printer.\r\r"
              "Print the file again if you still want it on paper."},
      {JobState::kHeld,
       {"job-hold-until-specified"},
       lead + "it is held in the printer's queue until someone releases it.\r\r"
              "Release it in the printer's queue and it prints; or cancel it there."},
  };
  for (const Case& c : cases) {
    RecordingMessages shown;
    FakePrintJobs jobs;
    // A fresh watcher and message list for each case, so one case's report cannot silence
    // another's. The clock is shared.
    JobWatcher fresh(jobs, shown, clock);
    jobs.Set(1, c.state, c.reasons);
    fresh.Follow("/1.pdf", {{"B", 1}});
    fresh.Poll();
    fresh.Poll();  // a second poll within the second tells nothing new
    clock.now += seconds(1);
    fresh.Poll();  // nor does the next one
    // An empty report means no message at all; a report is shown exactly once.
    const Strings expected = c.report.empty() ? Strings{} : Strings{c.report};
    Strings texts;
    for (const ShownMessage& message : shown.shown) {
      texts.push_back(message.text);
      // Every report uses the exclamation style and the program's title.
      EXPECT_EQ(message.style, kStyleExclamation);
      EXPECT_EQ(message.title, "Quillmere");
    }
    EXPECT_EQ(texts, expected) << static_cast<int>(c.state);
  }
}

TEST_F(JobWatchTest, AllJobsAreAskedInOneRequestAtMostOnceASecond) {
  HandOver(3);
  // Both polls fall in the same second, so only one request goes out for all three jobs.
  watcher.Poll();
  watcher.Poll();
  EXPECT_EQ(server.jobRequests, 1);
  PollLater();
  EXPECT_EQ(server.jobRequests, 2);
  for (int id = 1; id <= 3; ++id) server.Set(id, JobState::kCompleted);
  // Jobs that complete are told nothing, and following stops once none is left.
  EXPECT_EQ(PollLater(), Strings{});
  EXPECT_FALSE(watcher.Following());
  PollLater();
  // A watcher that is no longer following asks nothing more.
  EXPECT_EQ(server.jobRequests, 3);
}

TEST_F(JobWatchTest, AStoppedPrinterIsReportedOnceUntilItPrintsAgainAndStopsAgain) {
  HandOver(3);
  StopPrinter();
  // All three pending jobs count as waiting in the stopped printer's queue.
  EXPECT_EQ(
      PollLater(),
      Strings{"The printer \"B\" has stopped: out of paper.\r\r3 files of this run wait so far in "
              "its queue. They print when the printer is started again."});
  // The same stop is not told again.
  EXPECT_EQ(PollLater(), Strings{});
  // Started again, it prints one file; still stopped as far as the report goes until it stops.
  server.printers["B"] = {};
  server.Set(1, JobState::kCompleted);
  EXPECT_EQ(PollLater(), Strings{});
  StopPrinter();
  // Only two files are waiting now that job 1 completed, and the new stop is told once.
  EXPECT_EQ(
      PollLater(),
      Strings{"The printer \"B\" has stopped: out of paper.\r\r2 files of this run wait so far in "
              "its queue. They print when the printer is started again."});
  EXPECT_EQ(PollLater(), Strings{});
}

// Stories of a run's jobs on printer B over time. Each step lets time pass, changes the server,
// polls, and names a fragment of each report the poll shows ({} for none).
struct WatchStep {
  // Time the fake clock moves before the step's change.
  std::chrono::seconds later;
  // What the step does to the server or watcher before the poll.
  std::function<void(FakePrintJobs&, JobWatcher&)> change;
  // Fragments, one per message the poll must show and in order; empty means the poll shows
  // nothing.
  Strings reports;
};
struct WatchStory {
  const char* name;
  std::vector<WatchStep> steps;
};
// Lets gtest name a failing story by its name instead of dumping its bytes.
void PrintTo(const WatchStory& story, std::ostream* out) { *out << story.name; }

class JobWatchStoryTest : public ::testing::TestWithParam<WatchStory> {};

TEST_P(JobWatchStoryTest, TellsWhatTheUserNeedsOnceAndNothingMore) {
  FakePrintJobs server;
  RecordingMessages messages;
  FakeClock clock;
  JobWatcher watcher(server, messages, clock);
  int step = 0;
  // Clock, change, then poll: a state set in a step is seen by that step's own poll.
  for (const WatchStep& s : GetParam().steps) {
    clock.now += s.later;
    s.change(server, watcher);
    const std::size_t before = messages.shown.size();
    watcher.Poll();
    // The number of messages must match exactly. Each message need only contain its fragment.
    ASSERT_EQ(messages.shown.size() - before, s.reports.size()) << "step " << step;
    for (std::size_t i = 0; i < s.reports.size(); ++i) {
      EXPECT_NE(messages.shown[before + i].text.find(s.reports[i]), std::string::npos)
          << "step " << step << ": " << messages.shown[before + i].text;
    }
    ++step;
  }
}

// One file with one or more jobs on B, all set pending before the watcher follows them.
void FollowFile(FakePrintJobs& server, JobWatcher& watcher, int file, std::vector<int> jobs) {
  std::vector<PrintJobRef> refs;
  for (int id : jobs) {
    server.Set(id, JobState::kPending);
    refs.push_back({"B", id});
  }
  watcher.Follow("/" + std::to_string(file) + ".pdf", refs);
}
// A step that hands over one file with the given jobs.
auto File(int file, std::vector<int> jobs) {
  return [file, jobs](FakePrintJobs& server, JobWatcher& watcher) {
    FollowFile(server, watcher, file, jobs);
  };
}
// A step that hands over files 1 to `count`, each with the job of the same number.
auto Files(int count) {
  return [count](FakePrintJobs& server, JobWatcher& watcher) {
    for (int id = 1; id <= count; ++id) FollowFile(server, watcher, id, {id});
  };
}
auto Job(int id, JobState state) {
  return [id, state](FakePrintJobs& server, JobWatcher&) { server.Set(id, state); };
}
auto Printer(PrinterStatus status) {
  return [status](FakePrintJobs& server, JobWatcher&) { server.printers["B"] = status; };
}
// The same status that `StopPrinter` sets.
const PrinterStatus kOutOfPaper{true, false, true, "out of paper"};
const PrinterStatus kPaused{false, true, true, ""};
// A default status, with no problem reported.
const PrinterStatus kReady{};
const auto kSecond = std::chrono::seconds(1);
const std::string kFile1 = "\"/1.pdf\" did not come out";
const std::string kFile2 = "\"/2.pdf\" did not come out";

INSTANTIATE_TEST_SUITE_P(
    Stories, JobWatchStoryTest,
    ::testing::Values(
        WatchStory{"AFileOfTwoJobsCancelledTogetherIsToldOnce",
                   {{kSecond,
                     [](FakePrintJobs& server, JobWatcher& watcher) {
                       // Two jobs of one file cancelled in the same poll give a single report for
                       // the file.
                       FollowFile(server, watcher, 1, {1, 2});
                       server.Set(1, JobState::kCanceled);
                       server.Set(2, JobState::kCanceled);
                     },
                     {kFile1}}}},
        WatchStory{"AFileOfTwoJobsCancelledApartIsToldOnce",
                   {{kSecond, File(1, {1, 2}), {}},
                    {kSecond, Job(1, JobState::kCanceled), {kFile1}},
                    {kSecond, Job(2, JobState::kCanceled), {}}}},
        WatchStory{"TheSameFileInTheNextRunIsToldAgain",
                   {{kSecond, Files(1), {}},
                    {kSecond, Job(1, JobState::kAborted), {kFile1}},
                    {kSecond,
                     [](FakePrintJobs& server, JobWatcher& watcher) {
                       // The same path handed over again with a new job is a new file of a new
                       // run, and is reported again.
                       FollowFile(server, watcher, 1, {7});
                       server.Set(7, JobState::kAborted);
                     },
                     {kFile1}}}},
        WatchStory{"APrinterThatStopsDuringTheOnlyFileIsToldWithThatFile",
                   {{kSecond, Files(1), {}},
                    {kSecond,
                     [](FakePrintJobs& server, JobWatcher&) {
                       // A stop with a single waiting file uses the singular wording: "1 file …
                       // waits".
                       server.Set(1, JobState::kStopped);
                       server.printers["B"] = kOutOfPaper;
                     },
                     {"has stopped: out of paper.\r\r1 file of this run waits"}}}},
        WatchStory{"APausedPrinterWithFilesWaitingIsTold",
                   {{kSecond, Files(2), {}},
                    {kSecond, Printer(kPaused), {"\"B\" is paused.\r\r2 files of this run wait"}},
                    {kSecond, Printer(kPaused), {}}}},
        WatchStory{"APrinterThatStopsAgainAfterPrintingAllIsToldAgain",
                   {{kSecond, Files(1), {}},
                    {kSecond, Printer(kOutOfPaper), {"has stopped"}},
                    {kSecond,
                     [](FakePrintJobs& server, JobWatcher&) {
                       // The printer is ready and its only file is done, so the next stop counts
                       // as new and is told again.
                       server.printers["B"] = kReady;
                       server.Set(1, JobState::kCompleted);
                     },
                     {}},
                    {kSecond,
                     [](FakePrintJobs& server, JobWatcher& watcher) {
                       FollowFile(server, watcher, 2, {2});
                       server.printers["B"] = kOutOfPaper;
                     },
                     {"has stopped"}}}},
        WatchStory{"AFileHandedOverLateIsFollowedThirtyMinutesFromItsOwnHandOver",
                   {{kSecond, Files(1), {}},
                    {std::chrono::minutes(20), File(2, {2}), {}},
                    {std::chrono::minutes(15), Job(2, JobState::kCanceled), {kFile2}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A printer said to be offline while its jobs keep completing raises no alarm; once nothing moves
// any more, it is reported.
TEST_F(JobWatchTest, AStopThatJobsKeepCompletingThroughIsNoStop) {
  HandOver(3);
  server.printers["B"] = {true, false, true, "offline"};
  server.Set(1, JobState::kCompleted);
  // A completion in this poll means the printer is moving, so the "offline" state is not reported.
  EXPECT_EQ(PollLater(), Strings{});
  server.Set(2, JobState::kProcessing);
  EXPECT_EQ(PollLater(), Strings{});
  server.Set(2, JobState::kCompleted);
  EXPECT_EQ(PollLater(), Strings{});
  // Only after a poll in which nothing moved is the stop told, naming the single job still
  // waiting.
  EXPECT_EQ(PollLater(),
            Strings{"The printer \"B\" has stopped: offline.\r\r1 file of this run waits so far in "
                    "its queue. It prints when the printer is started again."});
}

// "Yes" to printing on a stopped printer: that stop is told; the next one is.
TEST_F(JobWatchTest, AStopTheUserSaidYesToIsNotToldAgain) {
  StopPrinter();
  // The question about the stopped printer is answered Yes.
  messages.answer = kAnswerYes;
  ASSERT_TRUE(watcher.MayPrintOn("B"));
  // The question is cleared so that only later reports are counted.
  messages.shown.clear();
  HandOver(4);
  // The stop the user agreed to is not reported.
  EXPECT_EQ(PollLater(), Strings{});
  server.printers["B"] = {};
  server.Set(1, JobState::kCompleted);
  EXPECT_EQ(PollLater(), Strings{});
  StopPrinter();
  // After the printer ran again and then stopped, that stop is new and is told once.
  EXPECT_EQ(PollLater().size(), 1u);
}

TEST_F(JobWatchTest, JobsAreFollowedForThirtyMinutesAfterTheLastFile) {
  HandOver(1);
  // The clock is 2 s short of the limit, and PollLater adds 1 s. The first poll is at limit − 1 s,
  // still inside the follow time.
  clock.now += kJobFollowLimit - seconds(2);
  PollLater();
  EXPECT_EQ(server.jobRequests, 1);
  EXPECT_TRUE(watcher.Following());
  server.Set(1, JobState::kAborted);
  // Not asked again: the file not out yet as far as the watcher knows is named in one last box.
  const Strings last = PollLater();
  ASSERT_EQ(last.size(), 1u);
  EXPECT_NE(last[0].find("\"/1.pdf\" on \"B\""), std::string::npos) << last[0];
  EXPECT_EQ(server.jobRequests, 1);
  EXPECT_FALSE(watcher.Following());
  // Once following has ended, nothing more is told.
  EXPECT_EQ(PollLater(), Strings{});
}

TEST_F(JobWatchTest, NothingIsAskedOrShownOnceTheWindowHasClosed) {
  HandOver(2);
  server.Set(1, JobState::kAborted);
  server.Set(2, JobState::kAborted);
  // The window closes while the first report is open: the second is never shown.
  int shownBeforeClose = 0;
  // Closes the watcher from inside the first report, just as a window closing while the box is
  // open would.
  class ClosingMessages final : public MessageBoxes {
   public:
    ClosingMessages(JobWatcher*& watcher, int& count) : watcher_(watcher), count_(count) {}
    int ShowMessage(const std::string&, int, const std::string&) override {
      ++count_;
      watcher_->Close();
      return kAnswerOk;
    }

   private:
    JobWatcher*& watcher_;
    int& count_;
  };
  // The pointer is set only after the watcher exists. The message object holds a reference to the
  // pointer, so the watcher can be built with that object.
  JobWatcher* closing = nullptr;
  ClosingMessages closingMessages(closing, shownBeforeClose);
  JobWatcher watching(server, closingMessages, clock);
  closing = &watching;
  watching.Follow("/1.pdf", {{"B", 1}});
  watching.Follow("/2.pdf", {{"B", 2}});
  watching.Poll();
  // Two aborted jobs would give two reports, but closing during the first stops the second.
  EXPECT_EQ(shownBeforeClose, 1);

  // The fixture's own watcher, closed before any poll.
  watcher.Close();
  const int requests = server.jobRequests;
  EXPECT_EQ(PollLater(), Strings{});
  watcher.Follow("/3.pdf", {{"B", 3}});
  EXPECT_EQ(PollLater(), Strings{});
  // After Close, neither polls nor a new Follow ask the server anything.
  EXPECT_EQ(server.jobRequests, requests);
}

TEST_F(JobWatchTest, AServerThatCannotBeReachedIsAskedAgainLater) {
  HandOver(1);
  server.down = true;
  // A failed request shows nothing and keeps the job followed.
  EXPECT_EQ(PollLater(), Strings{});
  server.down = false;
  server.Set(1, JobState::kCanceled);
  // The next poll asks again and reports the cancellation.
  EXPECT_EQ(PollLater().size(), 1u);
}

TEST_F(JobWatchTest, APrinterThatCannotPrintNowIsNamedInAQuestionBeforeTheRun) {
  // A ready printer passes without a question.
  EXPECT_TRUE(watcher.MayPrintOn("B"));
  EXPECT_TRUE(messages.shown.empty());

  StopPrinter();
  messages.answer = kAnswerNo;
  // The answer to the question decides the result; No refuses the run.
  EXPECT_FALSE(watcher.MayPrintOn("B"));
  messages.answer = kAnswerYes;
  // A stopped printer that also refuses jobs gets the stronger wording checked in the second
  // message.
  server.printers["B"].accepting = false;
  EXPECT_TRUE(watcher.MayPrintOn("B"));
  server.printers["B"] = {false, true, true, ""};
  EXPECT_TRUE(watcher.MayPrintOn("B"));
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].text,
            "The printer \"B\" cannot print now: it is stopped (out of paper).\r\rFiles printed "
            "on it wait in its queue until it prints again. Print anyway?");
  // The question has Yes and No buttons plus the exclamation icon.
  EXPECT_EQ(messages.shown[0].style, kStyleYesNo + kStyleExclamation);
  EXPECT_NE(messages.shown[1].text.find("it is stopped and does not accept jobs (out of paper).\r\r"
                                        "It refuses every file printed on it"),
            std::string::npos);
  EXPECT_NE(messages.shown[2].text.find("cannot print now: it is paused."), std::string::npos);

  // A printer that only refuses jobs is asked about too; one whose state cannot be read is not:
  // the run goes on, and the switch to it says what is wrong.
  messages.shown.clear();
  messages.answer = kAnswerNo;
  // A printer that is not stopped but refuses jobs is still asked about.
  server.printers["B"] = {false, false, false, ""};
  EXPECT_FALSE(watcher.MayPrintOn("B"));
  server.statusUnreadable = true;
  // With a status that cannot be read, the run goes ahead without a question.
  EXPECT_TRUE(watcher.MayPrintOn("B"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("it does not accept jobs"), std::string::npos);
}

TEST(JobsOfAReader, TheReaderNamesThemOrTheyAppearInTheQueueUnderTheFilesName) {
  // Only "request id is <printer>-<number>" lines count, split at the last dash, so "Front-Desk-3"
  // gives printer "Front-Desk", job 3. An empty printer, an empty number or trailing letters are
  // rejected.
  EXPECT_EQ(RequestIdsIn("request id is B-17 (1 file(s))\nrequest id is Front-Desk-3\r\n"
                         "request id is -4\nrequest id is X-\nrequest id is X-1a\nnoise\n"),
            (std::vector<PrintJobRef>{{"B", 17}, {"Front-Desk", 3}}));
  const std::vector<QueuedJob> before = {{5, "a.pdf"}};
  const std::vector<QueuedJob> after = {
      {5, "a.pdf"}, {6, "A.PDF"}, {7, "C:\\Docs\\a.pdf"}, {8, "other.pdf"}, {9, "Microsoft Word"}};
  // New jobs are those not in `before` whose queue name is the file's name with case ignored, or
  // its full path. Job 5 was already there; "other.pdf" and "Microsoft Word" are someone else's.
  EXPECT_EQ(NewJobsOfFile("B", "C:\\Docs\\a.pdf", before, after),
            (std::vector<PrintJobRef>{{"B", 6}, {"B", 7}}));
}

}  // namespace
}  // namespace quillmere

namespace quillmere {
namespace {

// A printer's status text that, with no other sign, makes the printer count as having a problem.
constexpr const char* kUnreachable = "The printer may not exist or is unavailable at this time.";

// Three files on printer B, polled once a second for three minutes: the printer's state, the
// seconds at which a job ends (completes), and what the jobs tell until then. When and what the
// user is told.
struct GraceCase {
  const char* name;
  PrinterStatus printer;
  // A job's state changes to completed at the start of its given second, before that second's
  // poll.
  std::vector<int> endsAt;   // second at which job 1, 2, 3 completes; 0: never
  std::vector<int> toldAt;   // seconds at which a box appears
  std::string firstOpening;  // how the first box begins
  // Set on all three jobs directly through `states`, because `Set` cannot give a message.
  JobStatus job{{}, JobState::kProcessing, {}, ""};  // the state of each job before it ends
};
void PrintTo(const GraceCase& c, std::ostream* out) { *out << c.name; }

class GraceTest : public JobWatchTest, public ::testing::WithParamInterface<GraceCase> {};

// Hand-over comes after the printer's state, and the jobs' state then replaces the pending one
// HandOver set.
TEST_P(GraceTest, APrinterWithAProblemIsToldAfterAMinuteWithoutProgress) {
  const GraceCase& c = GetParam();
  server.printers["B"] = c.printer;
  HandOver(3);
  for (int id = 1; id <= 3; ++id)
    server.states[id] = {{"B", id}, c.job.state, c.job.reasons, c.job.message};
  std::vector<int> toldAt;
  Strings texts;
  // 180 polls, one per second, give three minutes.
  for (int second = 1; second <= 180; ++second) {
    for (int id = 1; id <= 3; ++id) {
      if (c.endsAt[id - 1] == second) server.Set(id, JobState::kCompleted);
    }
    for (const std::string& text : PollLater()) {
      toldAt.push_back(second);
      texts.push_back(text);
    }
  }
  EXPECT_EQ(toldAt, c.toldAt);
  if (!texts.empty()) {
    // `rfind(..., 0) == 0` checks that the first box begins with the expected text.
    EXPECT_EQ(texts[0].rfind(c.firstOpening, 0), 0u) << texts[0];
  }
}

// Cases: unreachable is told at 60, one minute with no progress. The slow printer completes every
// 6 s, so a minute never passes. A job ending at 30 restarts the minute, giving 90; an end at 20
// gives 80. A reason with no text is itself the problem. For a stopped printer no grace report
// comes at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, GraceTest,
    ::testing::Values(
        GraceCase{"AnUnreachablePrinterIsToldOnce",
                  {false, false, true, kUnreachable},
                  {0, 0, 0},
                  {60},
                  std::string("The printer \"B\" does not print: ") + kUnreachable +
                      "\r\r3 files of this run are not out yet. Check that the printer is "
                      "switched on"},
        GraceCase{"ASlowPrinterThatCompletesNowAndThenRaisesNothing",
                  {false, false, true, "Sending data to printer."},
                  {6, 12, 18},
                  {},
                  ""},
        GraceCase{"AJobThatEndsStartsTheGraceAgain",
                  {false, false, true, kUnreachable},
                  {30, 0, 0},
                  {90},
                  "The printer \"B\" does not print: The printer may not exist or is "
                  "unavailable at this time.\r\r2 files of this run are not out yet."},
        GraceCase{"AReasonAloneIsAProblem",
                  {false, false, true, "", {"media-empty-error"}},
                  {0, 0, 0},
                  {60},
                  "The printer \"B\" does not print: media-empty-error."},
        GraceCase{"APrinterThatReportsNothingWrongIsNotBlamed",
                  {false, false, true, "", {"offline-report"}},
                  {0, 0, 0},
                  {},
                  ""},
        GraceCase{
            "AStoppedPrinterHasItsOwnReport", {true, false, true, kUnreachable}, {0, 0, 0}, {}, ""},
        // A switched-off network printer on Windows: the printer says nothing, its jobs do.
        GraceCase{"AJobThatTellsOfAnOfflinePrinterIsAProblem",
                  kReady,
                  {0, 0, 0},
                  {60},
                  "The printer \"B\" does not print: it is offline.\r\r3 files",
                  {{}, JobState::kStopped, {"job-printing", kJobPrinterOffline}, ""}},
        GraceCase{"TheConnectionsWordsNameTheTrouble",
                  {false, false, true, "", {"offline-report"}},
                  {20, 0, 0},
                  {80},
                  "The printer \"B\" does not print: The printer is not responding.\r\r2 files",
                  {{}, JobState::kStopped, {kJobPrinterError}, "The printer is not responding."}},
        GraceCase{"AJobThatTellsOfNoTroubleBlamesNothing",
                  kReady,
                  {0, 0, 0},
                  {},
                  "",
                  {{}, JobState::kStopped, {"job-printing"}, "Printing"}},
        GraceCase{"AStoppedPrinterWithJobsInTroubleIsToldOnce",
                  kOutOfPaper,
                  {0, 0, 0},
                  {1},
                  "The printer \"B\" has stopped: out of paper.\r\r3 files",
                  {{}, JobState::kStopped, {kJobPaperOut}, ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobWatchTest, FollowingThatEndsAtItsLimitNamesTheFilesNotOutOnce) {
  HandOver(3);
  // Job 2 completes, so only files 1 and 3 are still out when the limit passes.
  server.Set(2, JobState::kCompleted);
  PollLater();
  clock.now += kJobFollowLimit;
  // One box lists every file not out, each with its printer on its own line, and following then
  // ends.
  EXPECT_EQ(PollLater(),
            Strings{"These files of this run had not come out after 30 minutes, and Quillmere no "
                    "longer follows them:\r\r\"/1.pdf\" on \"B\"\r\"/3.pdf\" on \"B\"\r\rLook in "
                    "the printers' queues for them."});
  EXPECT_EQ(PollLater(), Strings{});
}

}  // namespace
}  // namespace quillmere

namespace quillmere {
namespace {

TEST_F(JobWatchTest, AServerThatStaysAwayIsAskedAfterGrowingPauses) {
  HandOver(1);
  server.down = true;
  std::vector<int> askedAt;
  // The server is down from second 1 and comes back at second 90.
  for (int second = 1; second <= 100; ++second) {
    if (second == 90) server.down = false;
    const int before = server.jobRequests;
    PollLater();
    if (server.jobRequests != before) askedAt.push_back(second);
    // The loop ends at 99, so second 100 is never polled.
    if (second == 99) break;
  }
  // While the server is down, the gaps double: 1, 2, 4 … 32 s. It is back at 90, but the next ask
  // waits until 64 + 32 = 96; after that the server is asked every second.
  EXPECT_EQ(askedAt, (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 96, 97, 98, 99}));
}

// A print server that answers only when the test lets it, from the watcher's own thread.
class HeldPrintJobs final : public PrintJobs {
 public:
  PrinterStatus ReadPrinterStatus(const std::string&) override { return {}; }
  // Blocks the caller until the test releases one answer. `asking` counts questions currently
  // held, and every job in the answer is aborted.
  std::vector<JobStatus> ReadJobStates(const std::vector<PrintJobRef>& jobs) override {
    std::unique_lock<std::mutex> lock(mutex);
    ++asking;
    changed.notify_all();
    changed.wait(lock, [&] { return released > 0; });
    --released;
    --asking;
    changed.notify_all();
    std::vector<JobStatus> answer;
    for (const PrintJobRef& job : jobs) answer.push_back({job, JobState::kAborted, {}});
    return answer;
  }
  std::vector<QueuedJob> ListDefaultQueue(std::string&) override { return {}; }
  void Release() {
    const std::lock_guard<std::mutex> lock(mutex);
    ++released;
    changed.notify_all();
  }
  // Waits under the lock until `done` holds, woken by each change to `asking` or `released`.
  void WaitUntil(const std::function<bool()>& done) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, done);
  }
  std::mutex mutex;
  std::condition_variable changed;
  int asking = 0;
  int released = 0;
};

TEST(JobWatchOffThreadTest, PollNeverWaitsForTheServerAndAsksOneQuestionAtATime) {
  HeldPrintJobs server;
  RecordingMessages messages;
  FakeClock clock;
  // The last argument makes the watcher ask from its own thread, as the test name describes.
  JobWatcher watcher(server, messages, clock, true);
  watcher.Follow("/1.pdf", {{"B", 1}});
  watcher.Poll();  // returns while the server holds the question
  // The first question is now held by the server.
  server.WaitUntil([&] { return server.asking == 1; });
  for (int second = 0; second < 5; ++second) {
    clock.now += seconds(1);
    // These polls return at once and do not start a second question while the first is held.
    watcher.Poll();
  }
  EXPECT_TRUE(messages.shown.empty());
  server.Release();
  // Both counters at zero show that exactly one question was held and answered.
  server.WaitUntil([&] { return server.asking == 0 && server.released == 0; });
  // The answer is taken up by the next poll once the thread has stored it.
  for (int tries = 0; messages.shown.empty() && tries < 1000000; ++tries) {
    std::this_thread::yield();
    watcher.Poll();
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("\"/1.pdf\""), std::string::npos);
  EXPECT_FALSE(watcher.Following());
}

}  // namespace
}  // namespace quillmere

namespace quillmere {
namespace {

// A print server that keeps no job history: an ended job is gone from its list at once, and only
// the events of a subscription tell how it ended.
class ForgetfulPrintJobs final : public PrintJobs {
 public:
  PrinterStatus ReadPrinterStatus(const std::string&) override { return {}; }
  std::vector<JobStatus> ReadJobStates(const std::vector<PrintJobRef>&) override { return {}; }
  std::vector<QueuedJob> ListDefaultQueue(std::string&) override { return {}; }
  // Records which printer was subscribed and returns subscription 7.
  std::optional<std::int32_t> SubscribeToJobEnds(const std::string& printer) override {
    subscribedTo.push_back(printer);
    return 7;
  }
  // Returns the events after `seen` and moves `seen` to the end, so each event is read once. The
  // `min` keeps a `seen` past the end from reading out of range.
  std::vector<JobStatus> ReadJobEnds(std::int32_t subscription, std::int32_t& seen) override {
    EXPECT_EQ(subscription, 7);
    std::vector<JobStatus> ends(events.begin() + std::min<std::size_t>(seen, events.size()),
                                events.end());
    seen = static_cast<std::int32_t>(events.size());
    return ends;
  }
  // Records each cancelled subscription so the test can check that Close ends it.
  void Unsubscribe(std::int32_t subscription) override { cancelled.push_back(subscription); }

  std::vector<JobStatus> events;  // in the order they happened
  Strings subscribedTo;
  std::vector<std::int32_t> cancelled;
};

// Accepts marks and drops them; the test checks the rows' fates instead.
class NoMarks final : public RowMarks {
 public:
  void ClearMarks() override {}
  void MarkRow(std::uint64_t, RowFate, const std::string&) override {}
};

TEST(JobWatchEventsTest, AnAbortedJobIsNamedWhereTheServerKeepsNoHistory) {
  ForgetfulPrintJobs server;
  RecordingMessages messages;
  FakeClock clock;
  JobWatcher watcher(server, messages, clock);
  // The rows' marks learn the same ends as the reports.
  std::vector<RunRow> rows = {{1, "/done.pdf", {{"F", 1}}, RowFate::kHandedOver, ""},
                              {2, "/failed.pdf", {{"F", 2}}, RowFate::kHandedOver, ""}};
  NoMarks marks;
  // Every batch of states the watcher learns is passed on, together with the stopped printers, to
  // the rows' fates.
  watcher.ListenToStates(
      [&](const std::vector<JobStatus>& states, const std::set<std::string>& stopped) {
        UpdateFates(states, stopped, rows, marks);
      });
  ASSERT_TRUE(watcher.MayPrintOn("F"));
  // The check before the run subscribes to F's job ends.
  EXPECT_EQ(server.subscribedTo, Strings{"F"});
  watcher.Follow("/done.pdf", {{"F", 1}});
  watcher.Follow("/failed.pdf", {{"F", 2}});
  // The events name only the job id and leave the printer empty. The two ends are matched to the
  // followed jobs without it.
  server.events = {{{"", 1}, JobState::kCompleted, {}},
                   {{"", 2}, JobState::kAborted, {"aborted-by-system"}}};
  clock.now += seconds(1);
  watcher.Poll();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("\"/failed.pdf\" did not come out on the printer \"F\": "
                                         "the printer could not be reached",
                                         0),
            0u)
      << messages.shown[0].text;
  // The completed job marks its row printed and the aborted one not printed, from the same events
  // as the report.
  EXPECT_EQ(rows[0].fate, RowFate::kPrinted);
  EXPECT_EQ(rows[1].fate, RowFate::kNotPrinted);
  EXPECT_FALSE(watcher.Following());
  ASSERT_TRUE(watcher.MayPrintOn("F"));  // the next run on F reads the same subscription
  // A second check on F reuses the one subscription instead of opening another.
  EXPECT_EQ(server.subscribedTo.size(), 1u);
  watcher.Close();
  // Close cancels the subscription it opened.
  EXPECT_EQ(server.cancelled, std::vector<std::int32_t>{7});
}

}  // namespace
}  // namespace quillmere
