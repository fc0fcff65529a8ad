#include "filelist/file_drop.h"

#include <exception>

#include "scan/folder_walk.h"

namespace quillmere {
namespace {

void AddFolderTree(const std::string& folder, DropPorts& ports) {
  const char separator = ports.fs.Separator();
  std::vector<std::string> folders{folder + separator};
  CollectSubfolders(folders, true, ports.fs, ports.pump, ports.stop);
  for (const std::string& entry : folders) {
    const std::string listed = entry.substr(0, entry.size() - 1);
    for (const std::string& name : ListFolderFiles(listed, kDroppedFolderPattern, ports.fs)) {
      if (name.rfind('~', 0) == 0) continue;
      ports.rows.AppendFileRow(listed + separator + name);
    }
    // The window stays responsive while the rows go in, as it does during the walk.
    PumpOrStop(ports.pump, ports.stop);
  }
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
