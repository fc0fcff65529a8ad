#include "core/center_form.h"

#include <algorithm>

namespace quillmere {
namespace {

// Half of `difference`, rounded down (towards minus infinity for a negative difference).
int LowerHalf(int difference) { return difference >= 0 ? difference / 2 : -((1 - difference) / 2); }

// The start of a span of `length` (no longer than the area's) moved the least that puts the whole
// span inside [areaStart, areaStart + areaLength).
int KeptInside(int start, int length, int areaStart, int areaLength) {
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

WindowOrigin CenteredClientOrigin(const ScreenArea& screen, int clientWidth, int clientHeight,
                                  const FrameMargins& frame) {
  const int outerWidth = frame.left + clientWidth + frame.right;
  const int outerHeight = frame.top + clientHeight + frame.bottom;
  return {screen.left + LowerHalf(screen.width - outerWidth) + frame.left,
          screen.top + LowerHalf(screen.height - outerHeight) + frame.top};
}

ClientBounds FittedClientBounds(const ScreenArea& screen, const ScreenArea& available,
                                int clientWidth, int clientHeight, const FrameMargins& frame) {
  const ScreenArea area = available.width > 0 && available.height > 0 ? available : screen;
  const int frameWidth = frame.left + frame.right;
  const int frameHeight = frame.top + frame.bottom;
  // A client area of at least one pixel, even on an area no wider than the decorations.
  const int width = std::max(1, std::min(clientWidth, area.width - frameWidth));
  const int height = std::max(1, std::min(clientHeight, area.height - frameHeight));
  const WindowOrigin centred = CenteredClientOrigin(screen, width, height, frame);
  return {
      KeptInside(centred.left - frame.left, width + frameWidth, area.left, area.width) + frame.left,
      KeptInside(centred.top - frame.top, height + frameHeight, area.top, area.height) + frame.top,
      width, height};
}

}  // namespace quillmere
