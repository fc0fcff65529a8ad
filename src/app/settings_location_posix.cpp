#include <QStandardPaths>

#include "app/settings_location.h"

namespace quillmere {

// An INI file at $XDG_CONFIG_HOME/Orvendal/Quillmere.ini (~/.config/… when unset): the file that
// QSettings(IniFormat, UserScope, "Orvendal", "Quillmere") uses. The path is worked out afresh on
// every call because QSettings keeps its own answer for the life of the process.
std::unique_ptr<QSettings> OpenUserSettings() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::make_unique<QSettings>(folder + "/Orvendal/Quillmere.ini", QSettings::IniFormat);
}

}  // namespace quillmere
