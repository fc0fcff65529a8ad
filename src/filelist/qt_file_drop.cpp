/*
 * Reads a drag's data as local paths and chooses how a drop is answered, so the list takes only
 * files and never lets their source delete them.
 */
#include "filelist/qt_file_drop.h"

#include <QMimeData>
#include <QUrl>

#include "ui/qt_paths.h"

namespace quillmere {

std::optional<std::vector<std::string>> DraggedLocalPaths(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.isEmpty()) return std::nullopt;
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(urls.size()));
  for (const QUrl& url : urls) {
    // One address that is not a local file refuses the whole drag, so nothing of a mixed drag is
    // added.
    if (!url.isLocalFile()) return std::nullopt;
    paths.push_back(ProgramPath(url));
  }
  return paths;
}

Qt::DropAction CopyingDropAction(Qt::DropActions offered) {
  // Copy wins when both are offered; an offer of a move alone is refused.
  if (offered.testFlag(Qt::CopyAction)) return Qt::CopyAction;
  if (offered.testFlag(Qt::LinkAction)) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

}  // namespace quillmere
