// The Win32 Splash window with a test clock: when it shows, how it is laid out, how long it stays
// up, and what its check box stores in the registry.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/win32_settings_store.h"
#include "fakes.h"
#include "help/win32_splash_window.h"
#include "platform/win32/win32_file_system.h"
#include "win32_temp_folder.h"
#include "win32_window_fixture.h"

namespace quillmere {
namespace {

// A picture file the system's loader reads: a 24-bit bitmap of `width` x `height` pixels.
void WriteBitmap(const std::string& path, int width, int height) {
  const int stride = (width * 3 + 3) / 4 * 4;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = static_cast<DWORD>(stride * height);
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + info.biSizeImage;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
  bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
  bytes.append(info.biSizeImage, '\x60');
  test::MakeFile(path, bytes);
}

// Runs the window's messages on every pass of the wait, and `duringWait` once, on the first.
class ProbePump final : public EventPump {
 public:
  void Pump() override {
    ++count;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (count == 1 && duringWait) duringWait();
  }
  int count = 0;
  std::function<void()> duringWait;
};

class Win32SplashTest : public ::testing::Test {
 protected:
  Win32Splash& Splash(double waitSeconds = 4) {
    splash_ = std::make_unique<Win32Splash>(SplashPorts{settings, fs, pump, clock},
                                            GetModuleHandleW(nullptr), temp.Str(), waitSeconds);
    return *splash_;
  }
  std::chrono::milliseconds Waited() const {
    std::chrono::milliseconds total{0};
    for (const auto sleep : clock.sleeps) total += sleep;
    return total;
  }

  test::TempFolder temp;
  Win32FileSystem fs;
  test::TestRegistryRoot registry;
  Win32SettingsStore settings{registry.Path()};
  ProbePump pump;
  FakeClock clock;
  std::unique_ptr<Win32Splash> splash_;
};

TEST_F(Win32SplashTest, ShowsThePictureForTheWaitCentredWithItsStripAndHidesIt) {
  WriteBitmap(temp.Str() + "\\Splash\\a.bmp", 300, 200);
  WriteBitmap(temp.Str() + "\\Splash\\b.bmp", 100, 100);
  Win32Splash& splash = Splash();
  RECT window{};
  bool visibleDuringWait = false;
  RECT check{};
  pump.duringWait = [&] {
    visibleDuringWait = IsWindowVisible(splash.Handle()) != FALSE;
    GetWindowRect(splash.Handle(), &window);
    GetWindowRect(splash.Check1(), &check);
  };
  splash.SplashShow();
  EXPECT_TRUE(visibleDuringWait);
  EXPECT_FALSE(IsWindowVisible(splash.Handle()));
  // Four seconds of the clock, whatever the machine's speed; the window stays alive.
  EXPECT_EQ(Waited(), std::chrono::seconds(4));
  EXPECT_TRUE(IsWindow(splash.Handle()));
  // The first picture the folder lists, with a strip of 300 twips below it.
  EXPECT_EQ(window.right - window.left, 300);
  EXPECT_EQ(window.bottom - window.top, 220);
  EXPECT_EQ(window.left, (GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
  EXPECT_EQ(window.top, (GetSystemMetrics(SM_CYSCREEN) - 220) / 2);
  // The check box stands at the bottom edge, over the strip.
  EXPECT_EQ(check.bottom - window.top, 220 - 1);
  EXPECT_EQ(WindowText(splash.Check1()), "Hide this at next startup");
  EXPECT_EQ(GetWindowLongPtrW(splash.Handle(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
}

TEST_F(Win32SplashTest, TickingTheBoxSwitchesTheSplashOffForTheNextStart) {
  WriteBitmap(temp.Str() + "\\Splash\\a.bmp", 60, 40);
  Win32Splash& splash = Splash();
  pump.duringWait = [&] { SendMessageW(splash.Check1(), BM_CLICK, 0, 0); };
  splash.SplashShow();
  EXPECT_EQ(registry.Stored("ShowAgain"), "1");

  const int pumped = pump.count;
  Splash().SplashShow();
  EXPECT_EQ(pump.count, pumped) << "switched off: nothing shown, no wait";

  // Ticked and unticked again: the next start shows it again.
  settings.SaveSetting("Orvendal", "Quillmere", "ShowAgain", "0");
  Win32Splash& again = Splash();
  pump.count = 0;
  pump.duringWait = [&] {
    SendMessageW(again.Check1(), BM_CLICK, 0, 0);
    SendMessageW(again.Check1(), BM_CLICK, 0, 0);
  };
  again.SplashShow();
  EXPECT_EQ(registry.Stored("ShowAgain"), "0");
}

TEST_F(Win32SplashTest, WithoutAReadablePictureNothingIsShownAndNothingWaits) {
  Splash().SplashShow();  // no Splash folder
  test::MakeFile(temp.Str() + "\\Splash\\broken.png", "not a picture");
  Splash().SplashShow();
  EXPECT_EQ(pump.count, 0);
  EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(Win32SplashTest, TheWindowCannotBeClosedWhileItIsUp) {
  WriteBitmap(temp.Str() + "\\Splash\\a.bmp", 60, 40);
  Win32Splash& splash = Splash(0.4);
  bool visibleAfterClose = false;
  pump.duringWait = [&] {
    SendMessageW(splash.Handle(), WM_CLOSE, 0, 0);
    visibleAfterClose = IsWindowVisible(splash.Handle()) != FALSE;
  };
  splash.SplashShow();
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_EQ(Waited(), std::chrono::milliseconds(400));
}

}  // namespace
}  // namespace quillmere
