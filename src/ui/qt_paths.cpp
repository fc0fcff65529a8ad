/*
 * Converts Qt paths and local file URLs into the program's byte-string paths.
 */
#include "ui/qt_paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace quillmere {

std::string ProgramPath(const QString& path) {
  return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

std::string ProgramPath(const QUrl& url) {
  const QString local = url.toLocalFile();
  // If the name contains the replacement character, its bytes were not valid UTF-8, so the raw
  // bytes are taken from the encoded URL instead.
  if (!local.contains(QChar::ReplacementCharacter)) return ProgramPath(local);
  // The percent-encoded path holds the name's own bytes.
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

}  // namespace quillmere
