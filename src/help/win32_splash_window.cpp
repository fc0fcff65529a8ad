#include "help/win32_splash_window.h"

// The picture loader (GDI+) needs the COM stream declarations that a lean windows.h leaves out.
#include <objidl.h>
// objidl.h first: GDI+ builds on it.
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/process_wait.h"
#include "help/splash_choice.h"
#include "platform/win32/wide_text.h"
#include "ui/win32_center_form.h"

namespace quillmere {
namespace {

int Px(int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / 15)); }

// A straight line, one pixel wide, as the rectangle of a window covering it.
RECT LineRect(const SplashLine& line) {
  return {Px(std::min(line.x1, line.x2)), Px(std::min(line.y1, line.y2)),
          Px(std::max(line.x1, line.x2)) + 1, Px(std::max(line.y1, line.y2)) + 1};
}

// GDI+ for as long as one picture is being read.
class GdiPlusSession {
 public:
  GdiPlusSession() {
    Gdiplus::GdiplusStartupInput input;
    started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  ~GdiPlusSession() {
    if (started_) Gdiplus::GdiplusShutdown(token_);
  }
  GdiPlusSession(const GdiPlusSession&) = delete;
  GdiPlusSession& operator=(const GdiPlusSession&) = delete;
  bool Started() const { return started_; }

 private:
  ULONG_PTR token_ = 0;
  bool started_ = false;
};

}  // namespace

HBITMAP LoadPicture(const std::string& path) {
  const std::optional<std::wstring> name = ToWideName(path);
  if (!name) return nullptr;
  GdiPlusSession session;
  if (!session.Started()) return nullptr;
  HBITMAP bitmap = nullptr;
  {
    std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromFile(name->c_str()));
    if (!picture || picture->GetLastStatus() != Gdiplus::Ok ||
        picture->GetHBITMAP(Gdiplus::Color(255, 255, 255, 255), &bitmap) != Gdiplus::Ok) {
      return nullptr;
    }
  }
  return bitmap;
}

Win32Splash::Win32Splash(SplashPorts ports, HINSTANCE instance, std::string programFolder,
                         double waitSeconds)
    : ports_(ports),
      programFolder_(std::move(programFolder)),
      waitSeconds_(waitSeconds),
      checkFont_(CreatePointFont(L"Arial", 9, true)),
      white_(CreateSolidBrush(RGB(255, 255, 255))) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = ForwardToOwner<Win32Splash>;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);  // fails harmlessly when registered already

  // No border, no title bar; the design's client area until a picture sizes it.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                            Px(4560), Px(3030), nullptr, nullptr, instance, this);
  image1_ = CreateWindowExW(
      0, L"STATIC", L"Image1", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_BITMAP, 0, 0, 0, 0,
      window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kImage1Id)), instance, nullptr);
  check1_ =
      CreateWindowExW(0, L"BUTTON", L"Hide this at next startup",
                      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_AUTOCHECKBOX,
                      Px(120), Px(1200), Px(4215), Px(375), window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCheck1Id)), instance, nullptr);
  SendMessageW(check1_, WM_SETFONT, reinterpret_cast<WPARAM>(checkFont_.get()), FALSE);
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    const std::wstring name = L"Line" + std::to_wstring(index + 1);
    lines_[index] = CreateWindowExW(
        0, L"STATIC", name.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_BLACKRECT, 0, 0, 0,
        0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstLineId + index)), instance,
        nullptr);
  }
}

Win32Splash::~Win32Splash() {
  if (IsWindow(window_)) DestroyWindow(window_);
}

void Win32Splash::SplashShow() {
  const std::string path = SplashPicturePath(ports_.settings, ports_.fs, programFolder_);
  if (path.empty()) return;
  // A file that is not a readable picture leaves start-up without a splash window.
  picture_.reset(LoadPicture(path));
  if (!picture_) return;
  BITMAP size{};
  GetObjectW(picture_.get(), sizeof(size), &size);

  SetWindowTextW(window_, L"Quillmere");
  RECT check{};
  GetWindowRect(check1_, &check);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&check), 2);
  const SplashLayout layout =
      LayOutSplash(size.bmWidth * 15, size.bmHeight * 15, (check.bottom - check.top) * 15);
  SendMessageW(image1_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_.get()));
  SetWindowPos(image1_, nullptr, 0, 0, Px(layout.width), Px(layout.height),
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(window_, nullptr, 0, 0, Px(layout.width), Px(layout.height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(check1_, HWND_TOP, check.left, Px(layout.checkTop), 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE);
  PlaceLines(layout);

  ShowWindow(window_, SW_SHOW);
  CenterForm(window_);
  UpdateWindow(window_);
  waiting_ = true;
  Pause(ports_.pump, ports_.clock, waitSeconds_);
  waiting_ = false;
  ShowWindow(window_, SW_HIDE);
}

void Win32Splash::PlaceLines(const SplashLayout& layout) {
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    const RECT rect = LineRect(layout.lines[index]);
    SetWindowPos(lines_[index], HWND_TOP, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOACTIVATE);
  }
}

LRESULT Win32Splash::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCDESTROY:
      window_ = nullptr;
      break;
    case WM_COMMAND:
      // Only a click by the user writes the setting, at once, so the last state before the window
      // goes is the one the next start reads.
      if (LOWORD(wParam) == kCheck1Id && HIWORD(wParam) == BN_CLICKED) {
        StoreHideAtNextStartup(ports_.settings,
                               SendMessageW(check1_, BM_GETCHECK, 0, 0) == BST_CHECKED);
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
      // The check box stands on the white strip.
      SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
      return reinterpret_cast<LRESULT>(white_.get());
    case WM_CLOSE:
      // The window has no way to be closed early while it is up.
      if (waiting_) return 0;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quillmere
