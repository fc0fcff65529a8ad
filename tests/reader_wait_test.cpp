// The wait for one file's reader over fakes on one fake clock: the reader's end, the file's job in
// the queue, the window's events (a close) and the limits, as the table of what readers do.
#include "printing/reader_wait.h"

#include <gtest/gtest.h>

#include "fakes.h"
#include "settings_fakes.h"

namespace quillmere {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Verdict = ReaderWaitVerdict;
using Time = std::chrono::steady_clock::time_point;

// An arbitrary handle value. TimedProcess hands it out and WorldPump compares against it, so a
// wait passed this notice is a wait that includes the reader's end.
constexpr std::intptr_t kEndNotice = 7;

// Everything the wait sees happens at fixed times on one clock.
struct World {
  FakeClock clock;
  // Captured once from the fake clock's initial time; every offset in World and Row is measured
  // from it.
  Time start = clock.now;
  std::optional<milliseconds> readerEnds;  // none: it stays running
  std::int32_t exitCode = 0;
  bool listable = true;
  std::optional<milliseconds> jobSpooledAt;
  std::optional<milliseconds> closeAt;
  int terminations = 0;
  int askedToClose = 0;
  // Turns the reader's relative end into a clock time, or nullopt for a reader that never ends on
  // its own.
  std::optional<Time> EndTime() const {
    if (!readerEnds) return std::nullopt;
    return start + *readerEnds;
  }
};

class TimedProcess final : public RunningProcess {
 public:
  explicit TimedProcess(World& world) : world_(world) {}
  ProcessStatus Poll() override {
    // After Terminate the process reports ended with 143, whatever World says about its own end.
    if (terminated_) return {true, 143};
    const auto end = world_.EndTime();
    // The reader counts as ended from its end time onward, so a poll exactly at that moment
    // already sees it.
    if (end && world_.clock.now >= *end) return {true, world_.exitCode};
    return {};
  }
  std::string StandardOutput() override { return ""; }
  std::string StandardError() override { return ""; }
  void Terminate() override {
    ++world_.terminations;
    terminated_ = true;
  }
  std::intptr_t EndNotice() override { return kEndNotice; }
  void AskToClose() override { ++world_.askedToClose; }

 private:
  World& world_;
  bool terminated_ = false;
};

class TimedLauncher final : public ProcessLauncher {
 public:
  explicit TimedLauncher(World& world) : world_(world) {}
  // Every start succeeds and shares the one World, so counters like terminations and askedToClose
  // add up across processes.
  std::unique_ptr<RunningProcess> Start(const std::string&, int, std::int32_t&) override {
    return std::make_unique<TimedProcess>(world_);
  }
  std::string DescribeStartError(std::int32_t) override { return ""; }

 private:
  World& world_;
};

// Waits as a window's pump does: woken by the reader's end and by the close, else at the timeout.
class WorldPump final : public EventPump {
 public:
  explicit WorldPump(World& world) : world_(world) {}
  void Pump() override {}
  bool AwaitEvents(std::intptr_t notice, milliseconds timeout) override {
    // An ended process's notice stays signalled: a wait on it would spin.
    if (++awaits > 100000) throw std::runtime_error("the wait spins");
    // Time passes only here: the wake starts at the full timeout and is pulled earlier by
    // whichever event comes first.
    Time wake = world_.clock.now + timeout;
    const auto end = world_.EndTime();
    // The end wakes the wait only when the caller waits on the reader's notice. The max keeps the
    // clock from going back once the end is past, so repeated waits on an ended reader return at
    // once and hit the counter above.
    if (notice == kEndNotice && end) wake = std::min(wake, std::max(*end, world_.clock.now));
    // A close that has already happened no longer shortens the wait; only a close still ahead
    // does.
    if (world_.closeAt && world_.start + *world_.closeAt > world_.clock.now) {
      wake = std::min(wake, world_.start + *world_.closeAt);
    }
    // Always reports an event, even when the wake is the plain timeout.
    world_.clock.now = wake;
    return true;
  }

 private:
  World& world_;
  int awaits = 0;
};

class TimedLook final : public FileJobLook {
 public:
  explicit TimedLook(World& world) : world_(world) {}
  bool Begin(const std::string&) override { return world_.listable; }
  std::optional<std::vector<PrintJobRef>> Spooled() override {
    // The job appears with printer "P" and id 9 from jobSpooledAt on. Before that the queue is
    // listed but empty, never nullopt.
    if (world_.jobSpooledAt && world_.clock.now >= world_.start + *world_.jobSpooledAt) {
      return std::vector<PrintJobRef>{{"P", 9}};
    }
    return std::vector<PrintJobRef>{};
  }
  std::string Printer() const override { return "P"; }

 private:
  World& world_;
};

struct Row {
  const char* what;
  bool ownReader;  // the reader names its jobs and ends once it has handed them over
  bool listable;
  std::optional<milliseconds> readerEnds;
  std::optional<milliseconds> jobSpooledAt;
  std::optional<milliseconds> closeAt;
  Verdict verdict;
  // The check allows up to one kQueueLookInterval past this time, since the queue is only looked
  // at between waits.
  milliseconds endsAt;  // when the wait ends, within one look at the queue
  bool terminated;
  bool leftRunning;
};

constexpr std::optional<milliseconds> kNever;

// Each row is one World. For example, "own, close" is closed at 5 s and terminated at 15 s, ten
// seconds later. "fails" ends at 1 s with no job, and its verdict is expected only at 16 s.
TEST(WaitForReaderTest, EndsAsTheReaderTheQueueTheCloseAndTheLimitsDecide) {
  const milliseconds s(1000);
  const Row rows[] = {
      // Where the queue lists the file's job.
      {"ends after printing", false, true, 3 * s, 2 * s, kNever, Verdict::kHandedOver, 2 * s, false,
       true},
      {"stays running", false, true, kNever, s, kNever, Verdict::kHandedOver, s, false, true},
      {"hands over, ends at once", false, true, s / 20, 4 * s, kNever, Verdict::kHandedOver, 4 * s,
       false, false},
      {"fails", false, true, s, kNever, kNever, Verdict::kReaderEndedNoJob, 16 * s, false, false},
      {"never prints", false, true, kNever, kNever, kNever, Verdict::kReaderTooLong, 120 * s, false,
       true},
      {"close while printing", false, true, kNever, kNever, 5 * s, Verdict::kClosed, 5 * s, false,
       true},
      {"close after the end", false, true, s, kNever, 5 * s, Verdict::kClosed, 5 * s, false, false},
      {"close, then the end", false, true, 8 * s, kNever, 5 * s, Verdict::kClosed, 5 * s, false,
       true},
      {"close after the job", false, true, kNever, s, 5 * s, Verdict::kHandedOver, s, false, true},
      // Where the queue cannot be listed: the reader's end and the limit.
      {"unlisted, ends after printing", false, false, 3 * s, 2 * s, kNever, Verdict::kHandedOver,
       3 * s, false, false},
      {"unlisted, stays running", false, false, kNever, s, kNever, Verdict::kUntold, 120 * s, false,
       true},
      {"unlisted, hands over", false, false, s / 20, kNever, kNever, Verdict::kHandedOver, s / 20,
       false, false},
      {"unlisted, close", false, false, kNever, kNever, 5 * s, Verdict::kClosed, 5 * s, false,
       true},
      // The program's own reader.
      {"own, ends after printing", true, false, s, kNever, kNever, Verdict::kHandedOver, s, false,
       false},
      {"own, hangs", true, false, kNever, kNever, kNever, Verdict::kReaderTooLong, 120 * s, true,
       false},
      {"own, close", true, false, kNever, kNever, 5 * s, Verdict::kClosed, 15 * s, true, false},
      {"own, close, then the end", true, false, 8 * s, kNever, 5 * s, Verdict::kHandedOver, 8 * s,
       false, false},
  };
  for (const Row& row : rows) {
    World world;
    world.readerEnds = row.readerEnds;
    // Every reader that ends in these rows exits with code 1, and the expected verdicts still
    // hold.
    world.exitCode = 1;
    world.listable = row.listable;
    world.jobSpooledAt = row.jobSpooledAt;
    world.closeAt = row.closeAt;
    TimedLauncher launcher(world);
    WorldPump pump(world);
    TimedLook look(world);
    // Reads the same clock the pump moves, so it turns true exactly when the pump wakes at
    // closeAt.
    const auto closing = [&] {
      return world.closeAt && world.clock.now >= world.start + *world.closeAt;
    };
    const ReaderWaitResult result =
        WaitForReader({{launcher, pump, world.clock, closing}, &look, row.ownReader, {}},
                      "reader /p /h file", "file");
    const auto took = world.clock.now - world.start;
    EXPECT_EQ(result.verdict, row.verdict) << row.what;
    EXPECT_GE(took, row.endsAt) << row.what;
    // The upper bound gives one queue look of slack over the row's endsAt.
    EXPECT_LE(took, row.endsAt + kQueueLookInterval) << row.what;
    EXPECT_EQ(world.terminations, row.terminated ? 1 : 0) << row.what;
    EXPECT_EQ(result.outcome.terminated, row.terminated) << row.what;
    EXPECT_EQ(result.stillRunning != nullptr, row.leftRunning) << row.what;
    // Jobs come back only from a listable queue with someone else's reader, and only if the job
    // spooled by the time the wait ended. "ends after printing" spools at 2 s and ends at 2 s, so
    // it has jobs. The unlisted rows never do.
    const bool sawJob =
        row.listable && !row.ownReader && row.jobSpooledAt && *row.jobSpooledAt <= row.endsAt;
    EXPECT_EQ(!result.jobs.empty(), sawJob) << row.what;
  }
}

// The wait wakes for news, not on a beat: a reader that ends is seen the moment it ends.
TEST(WaitForReaderTest, SeesTheReadersEndTheMomentItEnds) {
  // No queue look here: the wait rests on the reader's end alone.
  World world;
  world.listable = false;
  world.readerEnds = milliseconds(1234);
  TimedLauncher launcher(world);
  WorldPump pump(world);
  const ReaderWaitResult result =
      WaitForReader({{launcher, pump, world.clock}, nullptr, true, {}}, "r", "f");
  // The exact 1234 ms shows the wait woke on the end itself, not on some later beat.
  EXPECT_EQ(world.clock.now - world.start, milliseconds(1234));
  EXPECT_EQ(result.verdict, Verdict::kHandedOver);
}

TEST(CloseReadersTest, AsksEachToCloseAndEndsWhatIsLeftTenSecondsLater) {
  // One reader ends 3 s after the close request, the other never ends on its own.
  for (const auto ends : {std::optional<milliseconds>(seconds(3)), kNever}) {
    World world;
    world.readerEnds = ends;
    TimedLauncher launcher(world);
    WorldPump pump(world);
    std::vector<std::unique_ptr<RunningProcess>> readers;
    std::int32_t error = 0;
    readers.push_back(launcher.Start("", 0, error));
    CloseReaders({launcher, pump, world.clock}, readers);
    EXPECT_TRUE(readers.empty());
    EXPECT_EQ(world.askedToClose, 1);
    // Only the reader that ignores the request is terminated, at the ten-second mark.
    EXPECT_EQ(world.terminations, ends ? 0 : 1);
    EXPECT_EQ(world.clock.now - world.start, ends ? *ends : seconds(10));
  }
}

// Surrounding spaces are accepted. Zero, negatives, fractions, non-numbers and too-large values
// all fall back to 120 seconds.
TEST(ReaderWaitLimitTest, WholeSecondsFromOneUpElseTwoMinutes) {
  const std::pair<const char*, int> cases[] = {{"", 120},  {"3", 3},    {" 45 ", 45},
                                               {"0", 120}, {"-5", 120}, {"2.5", 120},
                                               {"x", 120}, {"1", 1},    {"99999999999", 120}};
  for (const auto& [text, seconds] : cases) {
    MemorySettings settings;
    // An empty case leaves the setting unwritten rather than writing an empty value.
    if (*text != '\0') WriteSetting(settings, kReaderWaitSetting, text);
    EXPECT_EQ(ReaderWaitLimit(settings).count(), seconds) << text;
  }
}

// The queue as the look reads it: the file's own new jobs, by path or name in any letter case,
// once none of them is still spooling.
class ScriptedQueue final : public PrintJobs {
 public:
  PrinterStatus ReadPrinterStatus(const std::string&) override { return {}; }
  std::vector<JobStatus> ReadJobStates(const std::vector<PrintJobRef>&) override { return {}; }
  std::vector<QueuedJob> ListDefaultQueue(std::string& name) override {
    // The printer name is set before the possible throw, so a caller sees it even when listing
    // fails.
    name = printer;
    if (fails) throw StepError(50, "not supported");
    return queue;
  }
  std::string printer = "Office";
  std::vector<QueuedJob> queue;
  bool fails = false;
};

TEST(QueueJobLookTest, TakesTheFilesNewJobsOnceSpooled) {
  ScriptedQueue jobs;
  jobs.queue = {{1, "C:\\Docs\\a.pdf", false}};
  QueueJobLook look(jobs);
  ASSERT_TRUE(look.Begin("C:\\Docs\\A.pdf"));
  // Job 1 matches the file by path regardless of case, but it was already queued at Begin, so it
  // is not new.
  EXPECT_EQ(look.Spooled(), std::vector<PrintJobRef>{});  // job 1 was there before
  jobs.queue.push_back({2, "b.pdf", false});
  jobs.queue.push_back({3, "A.PDF", true});
  EXPECT_EQ(look.Spooled(), std::vector<PrintJobRef>{});  // still spooling
  // Job 3 matches by bare name in another case and now counts. Job 2 names another file and never
  // does.
  jobs.queue.back().spooling = false;
  EXPECT_EQ(look.Spooled(), (std::vector<PrintJobRef>{{"Office", 3}}));
  EXPECT_EQ(look.Printer(), "Office");
  jobs.printer = "Other";
  // Once the default printer differs from the one seen at Begin, Spooled gives nullopt instead of
  // a list.
  EXPECT_EQ(look.Spooled(), std::nullopt);
  jobs.fails = true;
  // Begin fails when listing the queue throws.
  EXPECT_FALSE(look.Begin("a.pdf"));
}

}  // namespace
}  // namespace quillmere
