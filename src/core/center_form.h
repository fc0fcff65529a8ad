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

// A window's client area: its top-left corner and its size, in pixels.
struct ClientBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ClientBounds&) const = default;
};

// The top-left corner of a window's client area that centres its outer frame (the client area
// with the decorations around it) on `screen`: the frame's left is (screen width - outer width) / 2
// from the screen's left edge, its top (screen height - outer height) / 2 from the top edge. An
// odd pixel of difference goes to the right and the bottom, also for a window larger than the
// screen, whose frame then starts left of or above the screen.
WindowOrigin CenteredClientOrigin(const ScreenArea& screen, int clientWidth, int clientHeight,
                                  const FrameMargins& frame);

// Where CenterForm puts a window on a screen of which `available` is the part windows may use
// (the screen less its panels and task bars): the whole outer frame stays inside that part.
// A window that fits keeps its size and is centred on `screen` as above, then moved the least
// that brings its frame inside `available` (not at all when it lies there already). A window
// wider or taller than `available` becomes as wide or as tall as `available` allows, frame
// included, and lies at its left or top edge. An empty `available` (nothing known) counts as the
// whole screen.
ClientBounds FittedClientBounds(const ScreenArea& screen, const ScreenArea& available,
                                int clientWidth, int clientHeight, const FrameMargins& frame);

}  // namespace quillmere
