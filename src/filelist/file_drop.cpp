#include "filelist/file_drop.h"

#include <exception>

#include "scan/folder_walk.h"

namespace quillmere {
namespace {

void AddFolderTree(const std::string& folder, DropPorts& ports) {
  const char separator = ports.fs.Separator();
  WalkFolderFiles(
      folder + separator, kDroppedFolderPattern, ports.fs, ports.pump, ports.stop,
      [&](const std::string& entry, const std::optional<std::vector<std::string>>& names) {
        const std::string listed = entry.substr(0, entry.size() - 1);
        if (!names) return true;
        for (const std::string& name : *names) {
          if (name.rfind('~', 0) == 0) continue;
          ports.rows.AppendFileRow(listed + separator + name);
        }
        return true;
      });
}

}  // namespace

void AddDroppedPaths(const std::vector<std::string>& paths, DropPorts ports) {
  try {
    for (const std::string& path : paths) {
      // Gone since the drag began (or a link that leads nowhere): nothing to add.
      if (!FileExists(path, ports.fs)) continue;
      if (ports.fs.IsDirectory(path)) {
        AddFolderTree(path, ports);
      } else {
        ports.rows.AppendFileRow(path);
      }
    }
  } catch (const WorkStopped&) {
    // The program is ending: nobody is left to tell.
  } catch (const std::exception& error) {
    ports.messages.ShowMessage(kDropStoppedMessage + std::string(error.what()), kStyleExclamation,
                               kApplicationTitle);
  }
}

}  // namespace quillmere
