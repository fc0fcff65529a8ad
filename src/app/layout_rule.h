// The main window's layout rule: the sizes of its controls from the client area, in twips.
#pragma once

namespace quillmere {

inline constexpr int kTwipsPerPixel = 15;

// The sizes the rule sets. Left positions never change; only the progress bar's top moves.
struct ControlSizes {
  int tabWidth = 7920;
  int tabHeight = 3855;
  int listWidth = 5400;
  int listHeight = 2535;
  int frameWidth = 6360;
  int comboWidth = 5880;
  int barTop = 5640;
  int columnWidth = 5000;
  int barWidth = 6360;
  bool operator==(const ControlSizes&) const = default;
};

// The nine assignments in order, each reading the values just set. An assignment whose result
// would be negative is skipped on its own (the control keeps its size) and the others still apply.
ControlSizes ApplyLayoutRule(ControlSizes sizes, int clientWidth, int clientHeight);

}  // namespace quillmere
