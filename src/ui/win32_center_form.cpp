#include "ui/win32_center_form.h"

#include "core/center_form.h"

namespace quillmere {

void CenterForm(HWND window) {
  RECT outer{};
  RECT client{};
  if (window == nullptr || !GetWindowRect(window, &outer) || !GetClientRect(window, &client)) {
    return;
  }
  // The frame's decorations around the client area: the caption, the menu bar, the borders.
  POINT clientOrigin{0, 0};
  ClientToScreen(window, &clientOrigin);
  const FrameMargins frame{clientOrigin.x - outer.left, clientOrigin.y - outer.top,
                           outer.right - (clientOrigin.x + client.right),
                           outer.bottom - (clientOrigin.y + client.bottom)};
  // The monitor the window is on: the whole of it for the centring, its work area (without the
  // task bar) for the room the window may take.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
  const auto area = [](const RECT& rect) {
    return ScreenArea{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  };
  const ClientBounds bounds = FittedClientBounds(area(monitor.rcMonitor), area(monitor.rcWork),
                                                 client.right, client.bottom, frame);
  // A smaller size reaches the window as WM_SIZE, and the window lays its controls out anew.
  const UINT keepSize =
      bounds.width == client.right && bounds.height == client.bottom ? SWP_NOSIZE : 0;
  SetWindowPos(window, nullptr, bounds.left - frame.left, bounds.top - frame.top,
               bounds.width + frame.left + frame.right, bounds.height + frame.top + frame.bottom,
               keepSize | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quillmere
