#include "app/window_placement.h"

#include <utility>

namespace quillmere {

void SaveWindowPlacement(Settings& settings, const WindowPlacement& placement,
                         const std::function<bool()>& isNormal) {
  const std::pair<const SettingKey&, int> keys[] = {
      {kLeftSetting, placement.left},
      {kTopSetting, placement.top},
      {kWidthSetting, placement.width},
      {kHeightSetting, placement.height},
  };
  for (const auto& [setting, pixels] : keys) {
    if (!isNormal()) return;
    WriteSetting(settings, setting, TwipsText(pixels));
  }
}

}  // namespace quillmere
