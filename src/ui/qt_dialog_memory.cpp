#include "ui/qt_dialog_memory.h"

#include <QSettings>

namespace quillmere {

void KeepQtDialogsFromRemembering() {
  // Qt keeps those settings in its native format and user scope; a folder path below /dev/null
  // can never be created, so reading finds nothing and writing fails quietly.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

}  // namespace quillmere
