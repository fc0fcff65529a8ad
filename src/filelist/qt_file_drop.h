// The files a drag from the file manager carries, as ListView1 reads them.
#pragma once

#include <Qt>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

namespace quillmere {

// The local paths of a drag, in the drag's order; nullopt when the drag carries anything but
// local files (text, pictures, web addresses, or no data at all), which the list refuses.
std::optional<std::vector<std::string>> DraggedLocalPaths(const QMimeData* data);

// The action a drop from the file manager is answered with: a copy, or a link where the dragging
// program offers no copy; never a move, after which the source would delete its originals.
// Qt::IgnoreAction (refused) when it offers neither.
Qt::DropAction CopyingDropAction(Qt::DropActions offered);

}  // namespace quillmere
