// The accessible object of a list view's rows, with the program's own description of each row.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace quillmere {

// Answers WM_GETOBJECT for a window's client area with the system's own accessible object of the
// window, changed in one point only: a child's description (child ids are row positions, from 1)
// is the program's text when it gives one. So a screen reader reads, say, a row's mark with it.
// Built on the standard object rather than on the system's annotation service, which not every
// system implements.
class Win32RowDescriptions {
 public:
  // The description of child `child`; empty: the system's own.
  using Describe = std::function<std::wstring(long child)>;

  Win32RowDescriptions(HWND window, Describe describe);
  // An object still held by a screen reader answers as the system's own from then on.
  ~Win32RowDescriptions();
  Win32RowDescriptions(const Win32RowDescriptions&) = delete;
  Win32RowDescriptions& operator=(const Win32RowDescriptions&) = delete;

  // The answer to WM_GETOBJECT with these parameters; none for other objects than the client
  // area, or when the system gives no object of its own.
  std::optional<LRESULT> Answer(WPARAM wParam, LPARAM lParam);

 private:
  class Accessible;
  HWND window_;
  Describe describe_;
  Accessible* object_ = nullptr;
};

}  // namespace quillmere
