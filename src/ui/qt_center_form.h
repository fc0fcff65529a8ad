#pragma once

class QWidget;

namespace quillmere {

// Moves `window` so that its outer frame is centred on its screen (the primary screen for a
// window not yet shown): left = (screen width - outer width) / 2 and top = (screen height - outer
// height) / 2, measured from the screen's top-left corner, as long as the whole frame then lies
// in the screen's available area. Otherwise the window is moved into that area, and one too
// large for it is made as large as the area allows (FittedClientBounds). A window manager adds
// its decorations only once the window is shown; until then the outer frame is the window
// itself, so the window is placed again, once, as soon as its decorations are known. Without
// decorations (no window manager) it stays where it was put.
void CenterForm(QWidget* window);

}  // namespace quillmere
