/*
 * Wraps the Win32 GDI calls the UI needs: a font sized from points at the screen's vertical
 * resolution, a control's text as UTF-8, a screen capture, and an icon's map of drawn pixels.
 * ScreenPixels and ReadPointerPicture both read pixels through BitmapPixels and treat its empty
 * result as unreadable. Each device context and bitmap a function obtains is released before it
 * returns.
 */
#include "ui/win32_controls.h"

#include <cmath>
#include <cstdint>

#include "platform/win32/wide_text.h"

namespace quillmere {

UniqueFont CreatePointFont(const wchar_t* face, double points, bool bold) {
  HDC screen = GetDC(nullptr);
  // Without a screen DC, 96 dots per inch is assumed. For example, 10 points at 96 dpi is 10 × 96
  // / 72 = 13.33, which rounds to 13, so lfHeight is −13; at 120 dpi it is 16.67, which gives −17.
  const int dotsPerInch = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  LOGFONTW font{};
  // A negative height asks for the character height, which is what a point size measures.
  font.lfHeight = -static_cast<LONG>(std::lround(points * dotsPerInch / 72.0));
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  // At most LF_FACESIZE − 1 characters are copied, and the zeroed structure keeps the last one
  // null, so a longer face name is cut short but still terminated.
  wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return UniqueFont(CreateFontIndirectW(&font));
}

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // The extra character holds the null that GetWindowTextW writes. The string is then cut to the
  // count actually copied, and a return of zero leaves it empty.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return ToUtf8(text);
}

namespace {

// A bitmap's pixels as 32-bit values, top row first; a monochrome one gives black and white.
std::vector<std::uint32_t> BitmapPixels(HBITMAP bitmap, int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(format.bmiHeader);
  format.bmiHeader.biWidth = width;
  // A negative height asks for top-down rows, so pixel (x, y) sits at index y × width + x, the
  // order PointerPicture::Drawn reads.
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &format,
                             DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // A partial read is dropped, so callers get either a full picture or an empty one.
  if (rows != height) pixels.clear();
  return pixels;
}

}  // namespace

std::vector<std::uint32_t> ScreenPixels(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return {};
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP copy = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ earlier = SelectObject(memory, copy);
  const bool copied =
      BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) != FALSE;
  // The bitmap is selected out again before BitmapPixels runs, because GetDIBits needs a bitmap
  // that is not selected into any device context.
  SelectObject(memory, earlier);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  std::vector<std::uint32_t> pixels;
  if (copied) pixels = BitmapPixels(copy, width, height);
  DeleteObject(copy);
  // The high byte carries nothing of the screen's colour, so it is cleared to leave 0x00RRGGBB.
  for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
  return pixels;
}

PointerPicture ReadPointerPicture(HICON icon) {
  PointerPicture picture;
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return picture;
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof(mask), &mask);
  // A picture without colours keeps its mask and its image one above the other.
  const int width = mask.bmWidth;
  // For example, a monochrome 32 × 32 pointer has a 32 × 64 mask, so height is 32 and only the top
  // half, the AND mask, is read.
  const int height = info.hbmColor != nullptr ? mask.bmHeight : mask.bmHeight / 2;
  const std::vector<std::uint32_t> masks = BitmapPixels(info.hbmMask, width, height);
  const std::vector<std::uint32_t> colours =
      info.hbmColor != nullptr ? BitmapPixels(info.hbmColor, width, height) : masks;
  // If either read failed, width and height stay 0, so Drawn is false everywhere, and the bitmaps
  // are still deleted below.
  if (!masks.empty() && !colours.empty()) {
    bool alpha = false;
    // A single non-zero alpha byte switches to alpha. A colour image whose alpha bytes are all
    // zero is judged by its mask instead, so it does not come out entirely see-through.
    for (const std::uint32_t colour : colours) alpha = alpha || (colour >> 24) != 0;
    picture.width = width;
    picture.height = height;
    picture.hotSpot = {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    picture.drawn.resize(masks.size());
    for (std::size_t pixel = 0; pixel < masks.size(); ++pixel) {
      // With an alpha channel the half-opaque and opaque pixels are drawn; otherwise the mask's
      // black ones.
      picture.drawn[pixel] =
          alpha ? (colours[pixel] >> 24) >= 0x80 : (masks[pixel] & 0xFFFFFF) == 0;
    }
  }
  // GetIconInfo hands over both bitmaps, and the caller has to delete them.
  DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  return picture;
}

}  // namespace quillmere
