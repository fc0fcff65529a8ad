/*
 * Converts a path from Qt's text to the program's form, native separators in UTF-8.
 */
#include "core/qt_paths.h"

#include <QDir>

namespace quillmere {

std::string ProgramPath(const QString& path) {
  return QDir::toNativeSeparators(path).toUtf8().toStdString();
}

}  // namespace quillmere
