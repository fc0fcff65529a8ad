#pragma once

class QWidget;

namespace quillmere {

// Moves `window` so that its outer frame is centred on the primary screen: left = (screen width -
// outer width) / 2 and top = (screen height - outer height) / 2, measured from the screen's
// top-left corner (CenteredClientOrigin). A window larger than the screen gets a negative left or
// top. A window manager adds its decorations only once the window is shown; until then the outer
// frame is the window itself, so the window is centred again, once, as soon as its decorations
// are known. Without decorations (no window manager) it stays where it was put.
void CenterForm(QWidget* window);

}  // namespace quillmere
