// The largest gap between the window's events while the run's jobs are followed on a print server
// that takes 5 s to answer each request: a Qt event loop with a 1 ms timer, the watcher polled
// once a second as the window polls it, for 12 s; once with the questions on a thread of their
// own (as the program asks), once on the window's thread for comparison.
//   job_watch_bench [SECONDS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/steady_clock.h"
#include "printing/job_watch.h"

namespace {

using namespace quillmere;

constexpr auto kAnswerTime = std::chrono::seconds(5);

// A print server that takes 5 s over every request; its jobs never end.
class SlowPrintJobs final : public PrintJobs {
 public:
  PrinterStatus ReadPrinterStatus(const std::string&) override {
    std::this_thread::sleep_for(kAnswerTime);
    return {};
  }
  std::vector<JobStatus> ReadJobStates(const std::vector<PrintJobRef>& jobs) override {
    std::this_thread::sleep_for(kAnswerTime);
    std::vector<JobStatus> answer;
    for (const PrintJobRef& job : jobs) answer.push_back({job, JobState::kProcessing, {}});
    return answer;
  }
  std::vector<QueuedJob> ListDefaultQueue(std::string&) override { return {}; }
};

class SilentMessages final : public MessageBoxes {
 public:
  int ShowMessage(const std::string&, int, const std::string&) override { return kAnswerOk; }
};

// The largest gap, in milliseconds, between two runs of a 1 ms timer over `seconds`.
double LargestGap(bool offThread, int seconds) {
  static SlowPrintJobs server;  // outlives the question still under way at the end
  SilentMessages messages;
  SteadyClock clock;
  JobWatcher watcher(server, messages, clock, offThread);
  watcher.Follow("/1.pdf", {{"B", 1}});
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] { watcher.Poll(); });
  poll.start(std::chrono::duration_cast<std::chrono::milliseconds>(kJobPollInterval));
  QElapsedTimer since;
  since.start();
  double largest = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    largest = std::max(largest, static_cast<double>(since.nsecsElapsed()) / 1e6);
    since.restart();
  });
  tick.start(1);
  QTimer::singleShot(seconds * 1000, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();
  return largest;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 12;
  std::printf("server answer time: %lld s per request, %d s of following\n",
              static_cast<long long>(kAnswerTime.count()), seconds);
  std::printf("largest gap between window events, questions off the window's thread: %.1f ms\n",
              LargestGap(true, seconds));
  std::printf("largest gap between window events, questions on the window's thread:  %.1f ms\n",
              LargestGap(false, seconds));
  std::fflush(stdout);
  // The off-thread question still under way ends with the process.
  std::_Exit(0);
}
