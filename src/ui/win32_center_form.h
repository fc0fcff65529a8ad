#pragma once

#include <windows.h>

namespace quillmere {

// Moves `window` so that its outer frame is centred on the primary screen; a window larger than
// the screen gets a negative left or top.
void CenterForm(HWND window);

}  // namespace quillmere
