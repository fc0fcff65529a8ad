#include "core/center_form.h"

namespace quillmere {
namespace {

// Half of `difference`, rounded down (towards minus infinity for a negative difference).
int LowerHalf(int difference) { return difference >= 0 ? difference / 2 : -((1 - difference) / 2); }

}  // namespace

WindowOrigin CenteredClientOrigin(const ScreenArea& screen, int clientWidth, int clientHeight,
                                  const FrameMargins& frame) {
  const int outerWidth = frame.left + clientWidth + frame.right;
  const int outerHeight = frame.top + clientHeight + frame.bottom;
  return {screen.left + LowerHalf(screen.width - outerWidth) + frame.left,
          screen.top + LowerHalf(screen.height - outerHeight) + frame.top};
}

}  // namespace quillmere
