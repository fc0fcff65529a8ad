// The Splash window on Windows: a borderless picture window shown for a few seconds at start-up,
// with the "Hide this at next startup" box that switches it off for later starts.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "core/platform.h"
#include "core/ports.h"
#include "core/settings.h"
#include "help/splash_choice.h"
#include "ui/win32_controls.h"

namespace quillmere {

class Win32Splash {
 public:
  static constexpr const wchar_t* kClassName = L"Splash";
  static constexpr int kCheck1Id = 1;
  static constexpr int kImage1Id = 2;
  static constexpr int kFirstLineId = 3;  // Line1 ... Line4

  // `programFolder` holds the Splash folder; `waitSeconds` is how long SplashShow keeps the
  // window up (SplashWaitSeconds() in the program).
  Win32Splash(SplashPorts ports, HINSTANCE instance, std::string programFolder, double waitSeconds);
  ~Win32Splash();
  Win32Splash(const Win32Splash&) = delete;
  Win32Splash& operator=(const Win32Splash&) = delete;

  // Shows the window when the splash is switched on and its picture can be read, keeps it up for
  // the wait while window messages run, then hides it (it stays alive). Returns when it is
  // hidden; returns at once when there is nothing to show.
  void SplashShow();

  HWND Handle() const { return window_; }
  HWND Check1() const { return check1_; }
  HWND Image1() const { return image1_; }

  // The window's messages (ForwardToOwner).
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void PlaceLines(const SplashLayout& layout);

  HWND window_ = nullptr;
  HWND image1_ = nullptr;
  HWND check1_ = nullptr;
  std::array<HWND, 4> lines_{};
  SplashPorts ports_;
  std::string programFolder_;
  double waitSeconds_;
  bool waiting_ = false;
  UniqueFont checkFont_;
  UniqueBrush white_;
  UniqueBitmap picture_;
};

// The picture at `path` (any format the system's picture loader reads) as a bitmap; nullptr when
// it cannot be read as a picture.
HBITMAP LoadPicture(const std::string& path);

}  // namespace quillmere
