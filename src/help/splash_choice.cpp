/*
 * Decides whether the splash shows and which picture, lays its window out in twips around that
 * picture, and stores the check box's state for the next start.
 */
#include "help/splash_choice.h"

#include "help/program_folder.h"
#include "scan/folder_walk.h"

namespace quillmere {

std::string SplashPicturePath(Settings& settings, FileSystem& fs,
                              const std::string& programFolder) {
  if (!ParseSplashShown(ReadSetting(settings, kShowAgainSetting))) return "";
  const std::string folder = JoinPath(programFolder, "Splash", fs.Separator());
  auto name = FirstOrdinaryFile(folder, fs);
  // A folder that cannot be listed (nullopt) and a folder with no ordinary file ("") both mean no
  // splash.
  if (!name || name->empty()) return "";
  std::string path = JoinPath(folder, *name, fs.Separator());
  return FileExists(path, fs) ? path : "";
}

SplashLayout LayOutSplash(int pictureWidth, int pictureHeight, int checkHeight) {
  SplashLayout layout;
  layout.width = pictureWidth;
  // Example: a 200-pixel-high picture is 3000 twips, so the window is 3300 high and, with a
  // 375-twip check box, checkTop is 2905.
  layout.height = pictureHeight + 300;
  layout.checkTop = layout.height - checkHeight - 20;
  const int right = layout.width - 10;
  const int bottom = layout.height - 10;
  layout.lines = {SplashLine{0, 0, 0, 10000}, SplashLine{0, 0, 10000, 0},
                  SplashLine{right, 0, right, 10000}, SplashLine{0, bottom, 10000, bottom}};
  return layout;
}

void StoreHideAtNextStartup(Settings& settings, bool ticked) {
  WriteSetting(settings, kShowAgainSetting, ticked ? "1" : "0");
}

double SplashWaitSeconds() {
#ifdef NDEBUG
  return 4.0;
#else
  // A developer's build starts many times a day: the splash only flashes.
  return 0.4;
#endif
}

}  // namespace quillmere
