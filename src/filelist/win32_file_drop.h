// The paths of a drop from the file manager, as Windows hands them over (HDROP).
#pragma once

#include <windows.h>
// windows.h first: the shell header builds on it.
#include <shellapi.h>

#include <string>
#include <vector>

namespace quillmere {

// Every path of the drop, in the order the dragging program listed them, as the program's UTF-8.
std::vector<std::string> DroppedPaths(HDROP drop);

}  // namespace quillmere
