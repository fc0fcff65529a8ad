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
  const WindowOrigin origin =
      CenteredClientOrigin({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                           client.right, client.bottom, frame);
  SetWindowPos(window, nullptr, origin.left - frame.left, origin.top - frame.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quillmere
