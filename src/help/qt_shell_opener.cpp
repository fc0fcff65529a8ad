#include "help/qt_shell_opener.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace quillmere {

void QtShellOpener::OpenPath(const std::string& path) {
  // decodeName gives back the file's own bytes when the URL is turned into a path again.
  const QString local = QFile::decodeName(QByteArray::fromStdString(path));
  if (local.isEmpty() || !QFileInfo::exists(local)) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(local));
}

}  // namespace quillmere
