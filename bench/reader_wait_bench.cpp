// The window during a reader's wait, with the Qt event loop and real processes:
//  1. the largest gap between two window events, and the longest an event waited to be handled,
//     while a reader of 1.5 s is waited for: input arrives every 5 ms (a pipe written by another
//     thread, read through a socket notifier as the window reads its input); once with the
//     earlier wait (a look at the reader every 100 ms, events pumped in between), once with the
//     wait that sleeps in the event loop until an event or the reader's end;
//  2. the time per file beyond the 2 s pause with a reader that stays running and whose job is
//     seen in the queue after 0.3 s (fakes for the reader and the queue, the real loop and clock).
//   reader_wait_bench [FILES]
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/qt_event_pump.h"
#include "core/steady_clock.h"
#include "platform/posix/posix_processes.h"
#include "printing/reader_wait.h"
#include "reader_wait_fakes.h"

namespace {

using namespace quillmere;
using namespace quillmere::bench;

// Input every 5 ms, as the window would get it; what was handled when.
class Input {
 public:
  Input() {
    if (pipe2(ends_, O_NONBLOCK) != 0) std::abort();
    notifier_ = new QSocketNotifier(ends_[0], QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] {
      Wall::time_point sent;
      while (read(ends_[0], &sent, sizeof sent) == sizeof sent) {
        const auto now = Wall::now();
        if (last_ != Wall::time_point{}) gap_ = std::max(gap_, now - last_);
        late_ = std::max(late_, now - sent);
        last_ = now;
      }
    });
    writer_ = std::thread([this] {
      while (running_) {
        const auto now = Wall::now();
        if (write(ends_[1], &now, sizeof now) != sizeof now) break;
        std::this_thread::sleep_for(milliseconds(5));
      }
    });
  }
  ~Input() {
    running_ = false;
    writer_.join();
    delete notifier_;
    close(ends_[0]);
    close(ends_[1]);
  }
  void Reset() {
    QCoreApplication::processEvents();
    gap_ = late_ = {};
    last_ = {};
  }
  Wall::duration gap_{};
  Wall::duration late_{};

 private:
  int ends_[2];
  QSocketNotifier* notifier_ = nullptr;
  std::thread writer_;
  std::atomic<bool> running_{true};
  Wall::time_point last_{};
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int files = argc > 1 ? std::atoi(argv[1]) : 5;
  QtEventPump window;
  SteadyClock clock;
  PosixProcessLauncher launcher;
  Input input;
  const std::string reader = "sleep 1.5";

  PumpOnly earlierPump(window);
  input.Reset();
  RunToEnd({launcher, earlierPump, clock}, reader);
  std::printf(
      "earlier wait (a look every 100 ms): largest gap between events %.1f ms, "
      "longest an event waited %.1f ms\n",
      Ms(input.gap_), Ms(input.late_));
  input.Reset();
  WaitForReader({{launcher, window, clock}, nullptr, true, {}}, reader, "f");
  std::printf(
      "waiting in the event loop: largest gap between events %.1f ms, "
      "longest an event waited %.1f ms (target <= 50 ms)\n",
      Ms(input.gap_), Ms(input.late_));

  std::printf(
      "reader staying running, job seen after 0.3 s: %.1f ms per file beyond the 2 s "
      "pause (target <= 500 ms)\n",
      StayingReaderExtraMs(window, clock, files));
  return 0;
}
