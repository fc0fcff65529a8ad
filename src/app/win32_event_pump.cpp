#include "app/win32_event_pump.h"

#include "core/platform.h"

namespace quillmere {
namespace {

constexpr ULONGLONG kPumpIntervalMs = 10;

}  // namespace

void DispatchWindowMessage(MSG& message, HWND mainWindow) {
  // The window's own keys (Ctrl+P, Esc) come first, but only from the window and its controls,
  // never from a box or dialog of their own.
  if (mainWindow != nullptr &&
      (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
      (message.hwnd == mainWindow || IsChild(mainWindow, message.hwnd)) &&
      SendMessageW(mainWindow, kTranslateKeyMessage, 0, reinterpret_cast<LPARAM>(&message)) != 0) {
    return;
  }
  if (mainWindow != nullptr && IsDialogMessageW(mainWindow, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

bool RunPendingMessages(HWND mainWindow) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    DispatchWindowMessage(message, mainWindow);
  }
  return true;
}

void Win32EventPump::Pump() {
  const ULONGLONG now = GetTickCount64();
  if (last_ != 0 && now - last_ < kPumpIntervalMs) return;
  RunPendingMessages(mainWindow_);
  last_ = GetTickCount64();
}

bool Win32EventPump::AwaitEvents(std::intptr_t notice, std::chrono::milliseconds timeout) {
  HANDLE handle = reinterpret_cast<HANDLE>(notice);
  const DWORD count = notice == kNoNotice ? 0 : 1;
  const auto milliseconds = static_cast<DWORD>(timeout.count());
  if (quitPending_) {
    // The quit message waits for the loop that owns it and would wake every wait at once: only
    // the process's end or the time ends this one.
    if (count == 0) {
      Sleep(milliseconds);
    } else {
      WaitForSingleObject(handle, milliseconds);
    }
    return true;
  }
  MsgWaitForMultipleObjectsEx(count, count == 0 ? nullptr : &handle, milliseconds, QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  quitPending_ = !RunPendingMessages(mainWindow_);
  last_ = GetTickCount64();
  return true;
}

}  // namespace quillmere
