// Small pieces every Win32 window of the program uses: lengths in twips, fonts by name and
// point size, owners for GDI objects, and the text of a control.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace quillmere {

// 15 twips make one logical pixel (96 dots per inch).
inline int PixelsFromTwips(int twips) { return twips / 15; }

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;

struct IconDeleter {
  void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
// An icon or a cursor loaded from a file (LoadImageW with LR_LOADFROMFILE).
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// The font `face` at `points` (at the screen's resolution), bold or regular.
UniqueFont CreatePointFont(const wchar_t* face, double points, bool bold);

// A control's window text as the program's UTF-8.
std::string WindowText(HWND window);

// Which pixels of an icon's or a pointer's picture are drawn (not see-through), row by row from
// the top; the hot spot is the point a pointer points with (an icon's is its centre).
struct PointerPicture {
  int width = 0;
  int height = 0;
  POINT hotSpot{};
  std::vector<bool> drawn;
  bool Drawn(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           drawn[static_cast<std::size_t>(y * width + x)];
  }
};
// Reads the picture of an icon or a pointer; empty when it cannot be read.
PointerPicture ReadPointerPicture(HICON icon);

// What the screen shows in a rectangle of it, as 0x00RRGGBB values, top row first; empty when it
// cannot be read.
std::vector<std::uint32_t> ScreenPixels(const RECT& area);

// The window procedure of a window class whose windows each belong to one C++ object: the object
// comes with CreateWindowExW's creation parameter and gets every message from WM_NCCREATE to
// WM_NCDESTROY through its HandleMessage(window, message, wParam, lParam).
template <typename Owner>
LRESULT CALLBACK ForwardToOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (owner == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  return owner->HandleMessage(window, message, wParam, lParam);
}

}  // namespace quillmere
