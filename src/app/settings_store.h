// The settings store over QSettings, and the window placement written at shutdown.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/settings.h"

class QSettings;
class QWidget;

namespace quillmere {

// Settings kept in the user's store (settings_location.h) or in a given INI file. Every read and
// write opens the store afresh, so each call sees what another running copy of the program saved,
// and each write is on disk when SaveSetting returns; two copies writing at once each keep the
// other's keys, and the later write of one key wins.
//
// A store file that cannot be parsed or read is never written: rewriting it would drop the lines
// that could not be understood. Its readable values are used and this session's writes stay in
// memory. A write that fails (no permission, disk full) is kept in memory the same way and leaves
// the file as it was. Nothing is reported to the user.
class SettingsStore final : public Settings {
 public:
  // The current user's store of the program's settings.
  SettingsStore();
  // The INI file at `filePath`; its folder is created on the first write if needed.
  explicit SettingsStore(const QString& filePath);
  ~SettingsStore() override;

  std::string GetSetting(const std::string& application, const std::string& section,
                         const std::string& key, const std::string& defaultValue) override;
  void SaveSetting(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& value) override;
  void DeleteSetting(const std::string& application, const std::string& section,
                     const std::string& key) override;

  // False once the store's file has proved unparsable or unreadable in this session.
  bool FileUsable() const { return fileUsable_; }

 private:
  // Opens the store and checks whether it may be written this session.
  std::unique_ptr<QSettings> Open();

  std::function<std::unique_ptr<QSettings>()> open_;
  bool fileUsable_ = true;
  // Values of this session that did not reach the file, by section and key; nullopt for a key
  // removed in this session.
  std::map<std::pair<std::string, std::string>, std::optional<std::string>> sessionValues_;
};

// Writes the window's outer position and size (Left, Top, Width, Height, in twips) while the window
// is in its normal state: neither minimised, maximised nor full screen. The state is checked again
// before each key, so a window that leaves the normal state midway writes no further keys.
void SaveWindowPlacement(Settings& settings, const QWidget& window);

}  // namespace quillmere
