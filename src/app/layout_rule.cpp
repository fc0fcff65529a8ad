/*
 * Computes the main window's control sizes in twips from its client area, in one fixed order,
 * leaving any size that would turn negative as it was.
 */
#include "app/layout_rule.h"

namespace quillmere {
namespace {

void Assign(int& target, int value) {
  if (value >= 0) target = value;
}

}  // namespace

ControlSizes ApplyLayoutRule(ControlSizes sizes, int clientWidth, int clientHeight) {
  Assign(sizes.tabWidth, clientWidth - 240);
  Assign(sizes.tabHeight, clientHeight - 2260);
  // Reads the tabWidth set just above: a client width of 1000 twips gives tabWidth 760, then
  // listWidth 280.
  Assign(sizes.listWidth, sizes.tabWidth - 480);
  Assign(sizes.listHeight, sizes.tabHeight - 630);
  Assign(sizes.frameWidth, clientWidth - 720);
  Assign(sizes.comboWidth, clientWidth - 1200);
  Assign(sizes.barTop, sizes.tabHeight + 1750);
  Assign(sizes.columnWidth, sizes.listWidth - 500);
  Assign(sizes.barWidth, sizes.tabWidth);
  return sizes;
}

}  // namespace quillmere
