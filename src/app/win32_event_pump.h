// Pending window messages run during long work (PeekMessageW), as the main loop runs them.
#pragma once

#include <windows.h>

#include "core/ports.h"

namespace quillmere {

// Sent by the program's loops to the main window with a key press for it or its controls (lParam:
// the MSG); the window answers TRUE when the key was one of its own commands, which then goes no
// further.
inline constexpr UINT kTranslateKeyMessage = WM_APP + 27;

// Dispatches one message the way the program's loops all do: keyboard navigation between the
// main window's controls first (IsDialogMessageW), else translated and dispatched.
void DispatchWindowMessage(MSG& message, HWND mainWindow);

// Runs every pending message. Returns false when the program has been told to quit (WM_QUIT),
// which is then posted again for the loop that owns it.
bool RunPendingMessages(HWND mainWindow);

// Runs pending messages at most once every few milliseconds, so a walk over a hundred thousand
// entries does not spend its time in the message loop while the window still repaints and takes
// clicks.
class Win32EventPump final : public EventPump {
 public:
  void SetMainWindow(HWND window) { mainWindow_ = window; }
  void Pump() override;
  // Sleeps until a message comes, the notice (a process handle) is signalled, or the timeout
  // passes, then runs the pending messages.
  bool AwaitEvents(std::intptr_t notice, std::chrono::milliseconds timeout) override;

 private:
  HWND mainWindow_ = nullptr;
  ULONGLONG last_ = 0;
  bool quitPending_ = false;  // the program was told to quit while a wait ran
};

}  // namespace quillmere
