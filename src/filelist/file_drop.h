// What a drop of files and folders from the file manager adds to the file list.
#pragma once

#include <string>
#include <vector>

#include "core/platform.h"
#include "core/ports.h"

namespace quillmere {

inline constexpr const char* kDroppedFolderPattern = "*.*";
inline constexpr const char* kDropStoppedMessage = "Adding the dropped files stopped: ";

struct DropPorts {
  FileSystem& fs;
  FileRows& rows;
  EventPump& pump;
  MessageBoxes& messages;
  const StopSignal* stop = nullptr;  // the program closing ends a folder's walk at its next pump
};

// Appends the rows for the dropped paths, each item finished before the next, always at the end
// of the list. A file becomes one row with its path unchanged (also a name beginning with "~").
// A folder becomes every file of its tree: the folder walk from it, then each folder's files
// ("*.*") in walk order and directory-search order, names beginning with "~" skipped, each row
// joined as folder + separator + name with nothing reduced. A path that no longer exists is
// skipped. No message and no pointer change; only a failure that stops the drop (a row that
// cannot be appended) is reported, and the rows added before it stay. When the program closes
// meanwhile, the drop ends at its next pump, quietly.
void AddDroppedPaths(const std::vector<std::string>& paths, DropPorts ports);

}  // namespace quillmere
