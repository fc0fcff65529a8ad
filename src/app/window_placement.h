// The window placement written at shutdown (Left, Top, Width, Height), apart from any window
// system.
#pragma once

#include <functional>

#include "core/center_form.h"
#include "core/settings.h"

namespace quillmere {

// Writes Left, Top, Width and Height in twips while `isNormal` says the window is in its normal
// state (neither minimised, maximised nor full screen). The state is asked again before each key,
// so a window that leaves the normal state midway writes no further keys.
// `outer` is the window's outer position and size, in logical pixels from the top-left corner of
// the screen.
void SaveWindowPlacement(Settings& settings, const ScreenArea& outer,
                         const std::function<bool()>& isNormal);

}  // namespace quillmere
