// What the splash window decides before it shows anything: whether it is switched on, which
// picture it shows, and how long it stays.
#pragma once

#include <string>

#include "core/settings.h"
#include "platform/platform.h"

namespace quillmere {

// The picture to show at start-up: the first ordinary file of the Splash folder in the program's
// folder. "" when the user has switched the splash off (ShowAgain is a number other than 0; text
// that is not a number counts as 0) or when there is no such file.
std::string SplashPicturePath(Settings& settings, FileSystem& fs, const std::string& programFolder);

// Stores the "Hide this at next startup" box under ShowAgain: "1" when ticked, "0" when not.
void StoreHideAtNextStartup(Settings& settings, bool ticked);

// How long the splash window stays up: 4 seconds, 0.4 seconds in a debug build.
double SplashWaitSeconds();

}  // namespace quillmere
