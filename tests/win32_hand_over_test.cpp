// A later start handing its files to the open window, under Wine: a window of the program's class
// on a thread of its own takes them with the program's own end of the hand-over, at once, or busy
// until the start has stopped waiting: before it read them, between reading and taking, or after
// taking. Whatever the timing, the files
// are listed exactly once: by the window when the start ends, else only by the start's own window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "app/win32_hand_over.h"
#include "app/win32_main_window.h"
#include "platform/win32/win32_handles.h"

namespace quillmere {
namespace {

using Paths = std::vector<std::string>;

// Marks that the window has handled every message posted before it.
constexpr UINT kDrainedMessage = WM_APP + 90;

enum class Busy { kNever, kBeforeReading, kBeforeTaking, kAfterTaking };

// The open window; while busy, it waits for `release`, which comes once the start has returned.
class OpenWindow {
 public:
  explicit OpenWindow(Busy busy) : busy_(busy) {
    thread_ = std::thread([this] { Run(); });
    WaitForSingleObject(ready_.get(), INFINITE);
  }
  ~OpenWindow() {
    Release();
    PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  OpenWindow(const OpenWindow&) = delete;
  OpenWindow& operator=(const OpenWindow&) = delete;

  void Release() { SetEvent(release_.get()); }
  // The lists taken once every message posted so far has been handled.
  std::vector<Paths> TakenSoFar() {
    PostMessageW(window_, kDrainedMessage, 0, 0);
    EXPECT_EQ(WaitForSingleObject(drained_.get(), 10000), WAIT_OBJECT_0);
    return taken_;
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<OpenWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
      case WM_COPYDATA: {
        self->Wait(Busy::kBeforeReading);
        auto handOver = ReadHandOver(wParam, *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        self->Wait(Busy::kBeforeTaking);
        const bool taken = handOver && handOver->Take();
        if (taken) self->taken_.push_back(handOver->paths);
        self->Wait(Busy::kAfterTaking);
        return taken ? TRUE : FALSE;
      }
      case kDrainedMessage:
        SetEvent(self->drained_.get());
        return 0;
      default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }

  void Wait(Busy when) const {
    if (busy_ == when) WaitForSingleObject(release_.get(), 10000);
  }

  void Run() {
    const HINSTANCE program = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = program;
    windowClass.lpszClassName = Win32MainWindow::kClassName;
    RegisterClassExW(&windowClass);  // fails, harmlessly, for every window after the first
    window_ = CreateWindowExW(0, windowClass.lpszClassName, L"Quillmere", WS_OVERLAPPEDWINDOW, 0, 0,
                              100, 100, nullptr, nullptr, program, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    MarkAsHandOverWindow(window_);
    SetEvent(ready_.get());
    // WM_CLOSE destroys the window, which ends the thread.
    MSG message;
    while (IsWindow(window_) && GetMessageW(&message, window_, 0, 0) > 0) {
      DispatchMessageW(&message);
    }
  }

  Busy busy_;
  UniqueHandle ready_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  UniqueHandle release_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  UniqueHandle drained_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  std::vector<Paths> taken_;
  HWND window_ = nullptr;
  std::thread thread_;
};

TEST(Win32HandOverTest, TheFilesAreListedOnceWhateverTheTiming) {
  const Paths files = {"C:\\x\\a.pdf", "C:\\x\\b.pdf"};
  struct Case {
    Busy busy;
    bool startEnds;
  };
  for (const Case& c : {Case{Busy::kNever, true}, Case{Busy::kBeforeReading, false},
                        Case{Busy::kBeforeTaking, false}, Case{Busy::kAfterTaking, true}}) {
    OpenWindow open(c.busy);
    const bool ended = HandToOpenWindow(files, c.busy == Busy::kNever ? 10000 : 300);
    open.Release();
    EXPECT_EQ(ended, c.startEnds) << static_cast<int>(c.busy);
    EXPECT_EQ(open.TakenSoFar(), ended ? std::vector<Paths>{files} : std::vector<Paths>{})
        << static_cast<int>(c.busy);
  }
}

}  // namespace
}  // namespace quillmere
