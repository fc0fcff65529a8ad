#pragma once

#include <windows.h>

namespace quillmere {

// Moves `window` so that its outer frame is centred on the monitor it is on, as long as the whole
// frame then lies in the monitor's work area; otherwise the window is moved into the work area,
// and one too large for it is made as large as the work area allows (FittedClientBounds).
void CenterForm(HWND window);

}  // namespace quillmere
