// Where the user's settings live. One implementation per operating system, chosen by the build
// (settings_location_posix.cpp, settings_location_win32.cpp).
#pragma once

#include <QSettings>
#include <memory>

namespace quillmere {

// A new QSettings object on the current user's store of the program's settings (application
// "Orvendal"); the section is the group inside it. Each call sees the environment as it is now.
std::unique_ptr<QSettings> OpenUserSettings();

}  // namespace quillmere
