// The one way the program hands a target to the desktop: a file or folder to open with its
// default program (the help pages, too, are files of the program's own folder).
#pragma once

#include <string>

namespace quillmere {

// Both calls return at once without waiting for the opened program. A target that the desktop
// cannot open is ignored: the callers never report it.
class ShellOpener {
 public:
  virtual ~ShellOpener() = default;
  // Opens a file with the program associated with its type, or a folder in the file manager.
  // The path is the native path, spaces and all.
  virtual void OpenPath(const std::string& path) = 0;
};

}  // namespace quillmere
