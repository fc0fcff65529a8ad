// What the splash window decides before it shows anything: whether it is switched on, which
// picture it shows, and how long it stays.
#pragma once

#include <array>
#include <string>

#include "core/platform.h"
#include "core/ports.h"
#include "core/settings.h"

namespace quillmere {

// What the splash window uses, in every window system.
struct SplashPorts {
  Settings& settings;
  FileSystem& fs;
  EventPump& pump;
  Clock& clock;
};

// A straight line, from (x1, y1) to (x2, y2), in twips.
struct SplashLine {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool operator==(const SplashLine&) const = default;
};

// The window laid out around its picture, in twips: the picture with a white strip 300 twips high
// below it; Check1 (its height given) 20 twips above the bottom edge, over the strip; Line1 to
// Line4 along the left, top, right and bottom edges (longer than the window, which cuts them off).
struct SplashLayout {
  int width = 0;
  int height = 0;
  int checkTop = 0;
  std::array<SplashLine, 4> lines{};
};
SplashLayout LayOutSplash(int pictureWidth, int pictureHeight, int checkHeight);

// The picture to show at start-up: the first ordinary file of the Splash folder in the program's
// folder. "" when the user has switched the splash off (ShowAgain is a number other than 0; text
// that is not a number counts as 0) or when there is no such file.
std::string SplashPicturePath(Settings& settings, FileSystem& fs, const std::string& programFolder);

// Stores the "Hide this at next startup" box under ShowAgain: "1" when ticked, "0" when not.
void StoreHideAtNextStartup(Settings& settings, bool ticked);

// How long the splash window stays up: 4 seconds, 0.4 seconds in a debug build.
double SplashWaitSeconds();

}  // namespace quillmere
