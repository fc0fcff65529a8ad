// Where CenterForm puts a window: the arithmetic, apart from any window system.
#pragma once

namespace quillmere {

struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The decorations a window manager draws around a window's client area, in pixels.
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct WindowOrigin {
  int left = 0;
  int top = 0;
  bool operator==(const WindowOrigin&) const = default;
};

// The top-left corner of a window's client area that centres its outer frame (the client area
// with the decorations around it) on `screen`: the frame's left is (screen width - outer width) / 2
// from the screen's left edge, its top (screen height - outer height) / 2 from the top edge. An
// odd pixel of difference goes to the right and the bottom, also for a window larger than the
// screen, whose frame then starts left of or above the screen.
WindowOrigin CenteredClientOrigin(const ScreenArea& screen, int clientWidth, int clientHeight,
                                  const FrameMargins& frame);

}  // namespace quillmere
