// The Win32 window during a reader's wait, under Wine: the largest gap between two window messages,
// and the longest a message waited to be handled, while a child of 1.5 s is waited for; a message
// arrives every 5 ms (posted by another thread, as input would come). Once with the earlier wait
// (a look every 100 ms, messages pumped in between), once with the wait that sleeps in
// MsgWaitForMultipleObjectsEx on the process handle and the message queue. Then the time per file
// beyond the 2 s pause with a reader that stays running and whose job is seen after 0.3 s.
//   win32_reader_wait_bench CHILD.exe [FILES]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/win32_event_pump.h"
#include "core/steady_clock.h"
#include "platform/win32/win32_processes.h"
#include "reader_wait_fakes.h"

namespace {

using namespace quillmere;
using namespace quillmere::bench;

constexpr UINT kInput = WM_APP + 7;
Wall::duration gap{};
Wall::duration late{};
Wall::time_point last{};

LRESULT CALLBACK Receiver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kInput) return DefWindowProcW(window, message, wParam, lParam);
  const auto now = Wall::now();
  const Wall::time_point sent{Wall::duration(static_cast<Wall::rep>(lParam))};
  if (last != Wall::time_point{}) gap = std::max(gap, now - last);
  late = std::max(late, now - sent);
  last = now;
  return 0;
}

void Reset(HWND window) {
  RunPendingMessages(window);
  gap = late = {};
  last = {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int files = argc > 2 ? std::atoi(argv[2]) : 5;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Receiver;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"QuillmereWaitBench";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 10, 10, HWND_MESSAGE,
                                nullptr, windowClass.hInstance, nullptr);
  std::atomic<bool> running{true};
  std::thread input([&] {
    while (running) {
      PostMessageW(window, kInput, 0, static_cast<LPARAM>(Wall::now().time_since_epoch().count()));
      std::this_thread::sleep_for(milliseconds(5));
    }
  });
  Win32EventPump pump;
  SteadyClock clock;
  Win32ProcessLauncher launcher;
  const std::string child = "\"" + std::string(argv[1]) + "\" delay=1500";

  PumpOnly earlier(pump);
  Reset(window);
  RunToEnd({launcher, earlier, clock}, child);
  std::printf(
      "earlier wait (a look every 100 ms): largest gap between messages %.1f ms, "
      "longest a message waited %.1f ms\n",
      Ms(gap), Ms(late));
  Reset(window);
  WaitForReader({{launcher, pump, clock}, nullptr, true, {}}, child, "f");
  std::printf(
      "waiting on the handle and the queue: largest gap between messages %.1f ms, "
      "longest a message waited %.1f ms (target <= 50 ms)\n",
      Ms(gap), Ms(late));
  std::printf(
      "reader staying running, job seen after 0.3 s: %.1f ms per file beyond the 2 s "
      "pause (target <= 500 ms)\n",
      StayingReaderExtraMs(pump, clock, files));
  running = false;
  input.join();
  return 0;
}
