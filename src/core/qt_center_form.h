#pragma once

class QWidget;

namespace quillmere {

// Moves `window` so that its outer frame is centred on the primary screen: left = (screen width -
// outer width) / 2 and top = (screen height - outer height) / 2, measured from the screen's
// top-left corner. A window larger than the screen gets a negative left or top.
void CenterForm(QWidget* window);

}  // namespace quillmere
