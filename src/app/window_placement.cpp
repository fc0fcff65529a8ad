/*
 * Writes the four placement settings in twips. The window state is checked again before each
 * write, so a window that is minimised or maximised midway gets no further writes.
 */
#include "app/window_placement.h"

#include <utility>

namespace quillmere {

void SaveWindowPlacement(Settings& settings, const ScreenArea& outer,
                         const std::function<bool()>& isNormal) {
  const std::pair<const SettingKey&, int> keys[] = {
      {kLeftSetting, outer.left},
      {kTopSetting, outer.top},
      {kWidthSetting, outer.width},
      {kHeightSetting, outer.height},
  };
  for (const auto& [setting, pixels] : keys) {
    if (!isNormal()) return;
    WriteSetting(settings, setting, TwipsText(pixels));
  }
}

}  // namespace quillmere
