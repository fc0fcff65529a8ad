// Where the user's settings live.
#pragma once

#include <QString>

namespace quillmere {

// The current user's settings file: $XDG_CONFIG_HOME/Orvendal/Quillmere.ini, ~/.config/… when
// that is unset; the file QSettings(IniFormat, UserScope, "Orvendal", "Quillmere") names. Worked
// out afresh on every call, so each call sees the environment as it is now.
QString UserSettingsFile();

}  // namespace quillmere
