// Where CenterForm puts a window: its outer frame, decorations included, in the middle of the
// screen.
#include "core/center_form.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quillmere {

void PrintTo(const WindowOrigin& origin, std::ostream* out) {
  *out << "(" << origin.left << ", " << origin.top << ")";
}

void PrintTo(const ClientBounds& bounds, std::ostream* out) {
  *out << "(" << bounds.left << ", " << bounds.top << ") " << bounds.width << " x "
       << bounds.height;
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

struct FittingCase {
  const char* name;
  ScreenArea screen;
  ScreenArea available;
  int clientWidth;
  int clientHeight;
  FrameMargins frame;
  ClientBounds expected;
};

// Whatever the sizes, the whole frame lies inside the usable part of the screen; where it fits
// there at the centre of the screen, it stays there with its size.
TEST(CenterFormTest, TheWholeFrameLiesInTheUsablePartOfTheScreen) {
  const FittingCase cases[] = {
      {"fits: centred as before",
       {0, 0, 1920, 1080},
       {0, 0, 1920, 1040},
       800,
       600,
       {4, 28, 4, 4},
       {556 + 4, 224 + 28, 800, 600}},
      {"fits only when moved off a panel along the bottom",
       {0, 0, 1024, 768},
       {0, 0, 1024, 700},
       600,
       640,
       {2, 24, 2, 2},
       {210 + 2, 700 - 666 + 24, 600, 640}},
      {"fits only when moved off a panel along the top and the left",
       {0, 0, 1024, 768},
       {60, 40, 964, 728},
       940,
       700,
       {2, 24, 2, 2},
       {60 + 2, 40 + 24, 940, 700}},
      // 200 % on 1280 x 800 with a panel of 30: 640 x 385 usable, a design of 563 x 572.
      {"taller than the usable part",
       {0, 0, 640, 400},
       {0, 15, 640, 385},
       563,
       572,
       {0, 0, 0, 0},
       {38, 15, 563, 385}},
      {"wider and taller, framed",
       {0, 0, 1024, 768},
       {0, 0, 1024, 738},
       1101,
       801,
       {2, 24, 2, 2},
       {2, 24, 1020, 738 - 26}},
      {"a screen elsewhere on the desktop",
       {1920, -200, 1280, 1024},
       {1920, -200, 1280, 984},
       600,
       1100,
       {2, 30, 2, 2},
       {1920 + 338 + 2, -200 + 30, 600, 984 - 32}},
      {"nothing known of the usable part",
       {0, 0, 1024, 768},
       {},
       1101,
       801,
       {2, 24, 2, 2},
       {2, 24, 1020, 768 - 26}},
      {"an area smaller than the frame keeps one pixel",
       {0, 0, 1024, 768},
       {10, 10, 3, 20},
       50,
       50,
       {2, 24, 2, 2},
       {12, 34, 1, 1}},
  };
  for (const FittingCase& c : cases) {
    EXPECT_EQ(FittedClientBounds(c.screen, c.available, c.clientWidth, c.clientHeight, c.frame),
              c.expected)
        << c.name;
  }
}

}  // namespace
}  // namespace quillmere
