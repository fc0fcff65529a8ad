// Where CenterForm puts a window: its outer frame, decorations included, in the middle of the
// screen.
#include "core/center_form.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quillmere {

void PrintTo(const WindowOrigin& origin, std::ostream* out) {
  *out << "(" << origin.left << ", " << origin.top << ")";
}

namespace {

struct CenteringCase {
  const char* name;
  ScreenArea screen;
  int clientWidth;
  int clientHeight;
  FrameMargins frame;
  WindowOrigin expected;
};

TEST(CenterFormTest, TheOuterFrameIsCentredNotTheClientArea) {
  const CenteringCase cases[] = {
      // 800 x 600 inside a title bar of 28 and borders of 4: the frame is 808 x 632.
      {"framed", {0, 0, 1920, 1080}, 800, 600, {4, 28, 4, 4}, {556 + 4, 224 + 28}},
      {"no frame", {0, 0, 1920, 1080}, 800, 600, {}, {560, 240}},
      // An odd pixel of difference goes to the right and the bottom.
      {"odd difference", {0, 0, 1025, 769}, 500, 300, {1, 20, 1, 1}, {261 + 1, 224 + 20}},
      // The primary screen need not start at the origin of the desktop.
      {"screen elsewhere",
       {1920, -200, 1280, 1024},
       600,
       400,
       {2, 30, 2, 2},
       {1920 + 338 + 2, -200 + 296 + 30}},
      // Larger than the screen: the frame starts left of and above it, the odd pixel again to the
      // right and the bottom.
      {"larger than the screen", {0, 0, 1024, 768}, 1101, 801, {2, 24, 2, 2}, {-41 + 2, -30 + 24}},
  };
  for (const CenteringCase& c : cases) {
    EXPECT_EQ(CenteredClientOrigin(c.screen, c.clientWidth, c.clientHeight, c.frame), c.expected)
        << c.name;
  }
}

}  // namespace
}  // namespace quillmere
