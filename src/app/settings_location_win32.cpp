#include "app/settings_location.h"

namespace quillmere {

// The registry key HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Orvendal, where
// earlier versions of the program keep their settings; the section "Quillmere" is a subkey.
std::unique_ptr<QSettings> OpenUserSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     "VB and VBA Program Settings", "Orvendal");
}

}  // namespace quillmere
