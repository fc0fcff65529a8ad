/*
 * Checks the layout rule that turns a client area in twips into control sizes. Each test traces
 * one case by its numbers: the design size, a window too low for its heights, and a very small
 * window where each assignment is skipped or applied on its own.
 */
#include "app/layout_rule.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(LayoutRuleTest, TheDesignClientAreaGivesTheDesignedSizes) {
  // The 8445 by 8235 twip client area is 563 by 549 pixels at 15 twips each. Here the tab width is
  // 8445 − 240 = 8205 and the tab height is 8235 − 2260 = 5975.
  const ControlSizes sizes = ApplyLayoutRule(ControlSizes{}, 8445, 8235);
  EXPECT_EQ(sizes, (ControlSizes{8205, 5975, 7725, 5345, 7725, 7245, 7725, 7225, 8205}));
}

TEST(LayoutRuleTest, ALowWindowKeepsTheHeightsButStillAppliesTheWidths) {
  const ControlSizes before = ApplyLayoutRule(ControlSizes{}, 8445, 8235);
  // At 2000 twips high the tab height would be 2000 − 2260, below zero, so every height keeps its
  // earlier value. Each width still follows the new width, for example 12000 − 240 = 11760.
  const ControlSizes after = ApplyLayoutRule(before, 12000, 2000);
  EXPECT_EQ(after.tabWidth, 11760);
  EXPECT_EQ(after.listWidth, 11280);
  EXPECT_EQ(after.frameWidth, 11280);
  EXPECT_EQ(after.comboWidth, 10800);
  EXPECT_EQ(after.columnWidth, 10780);
  EXPECT_EQ(after.barWidth, 11760);
  EXPECT_EQ(after.tabHeight, before.tabHeight);
  EXPECT_EQ(after.listHeight, before.listHeight);
  EXPECT_EQ(after.barTop, before.barTop);
}

TEST(LayoutRuleTest, EachAssignmentIsSkippedOnItsOwnAndReadsTheValuesJustSet) {
  // 2400 high: the tab control gets 140, too low for the list (140 - 630), which keeps its size;
  // the bar's top follows the new tab height.
  const ControlSizes sizes = ApplyLayoutRule(ControlSizes{}, 700, 2400);
  EXPECT_EQ(sizes.tabWidth, 460);
  EXPECT_EQ(sizes.tabHeight, 140);
  EXPECT_EQ(sizes.listWidth, 5400);
  EXPECT_EQ(sizes.listHeight, 2535);
  EXPECT_EQ(sizes.frameWidth, 6360);
  EXPECT_EQ(sizes.comboWidth, 5880);
  EXPECT_EQ(sizes.barTop, 1890);
  // The column width is the kept list width minus 500 (5400 − 500 = 4900), so it reads the value
  // left in place and not the skipped one.
  EXPECT_EQ(sizes.columnWidth, 4900);
  EXPECT_EQ(sizes.barWidth, 460);
}

}  // namespace
}  // namespace quillmere
