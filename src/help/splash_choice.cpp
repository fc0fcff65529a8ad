#include "help/splash_choice.h"

#include "help/program_folder.h"
#include "scan/folder_walk.h"

namespace quillmere {

std::string SplashPicturePath(Settings& settings, FileSystem& fs,
                              const std::string& programFolder) {
  if (!ParseSplashShown(ReadSetting(settings, kShowAgainSetting))) return "";
  const std::string folder = JoinPath(programFolder, "Splash", fs.Separator());
  auto name = FirstOrdinaryFile(folder, fs);
  if (!name || name->empty()) return "";
  std::string path = JoinPath(folder, *name, fs.Separator());
  return FileExists(path, fs) ? path : "";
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
