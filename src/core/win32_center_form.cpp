#include "core/win32_center_form.h"

#include <cmath>

namespace quillmere {

void CenterForm(HWND window) {
  RECT outer{};
  if (window == nullptr || !GetWindowRect(window, &outer)) return;
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  // An odd half pixel goes to the right and bottom, also for windows larger than the screen.
  const int left = static_cast<int>(std::floor((GetSystemMetrics(SM_CXSCREEN) - width) / 2.0));
  const int top = static_cast<int>(std::floor((GetSystemMetrics(SM_CYSCREEN) - height) / 2.0));
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quillmere
