/*
 * Appends a fixed file name to Qt's writable generic config folder, on every call.
 */
#include <QStandardPaths>

#include "app/settings_location.h"

namespace quillmere {

QString UserSettingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         "/Orvendal/Quillmere.ini";
}

}  // namespace quillmere
