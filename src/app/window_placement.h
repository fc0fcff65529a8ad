// The window placement written at shutdown (Left, Top, Width, Height), apart from any window
// system.
#pragma once

#include <functional>

#include "core/settings.h"

namespace quillmere {

// A window's outer position and size, in logical pixels from the top-left corner of the screen.
struct WindowPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Writes Left, Top, Width and Height in twips while `isNormal` says the window is in its normal
// state (neither minimised, maximised nor full screen). The state is asked again before each key,
// so a window that leaves the normal state midway writes no further keys.
void SaveWindowPlacement(Settings& settings, const WindowPlacement& placement,
                         const std::function<bool()>& isNormal);

}  // namespace quillmere
