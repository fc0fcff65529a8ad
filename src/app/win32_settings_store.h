// The settings store on Windows: string values in the current user's registry.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/window_placement.h"
#include "core/settings.h"

namespace quillmere {

// The root key below HKEY_CURRENT_USER where earlier versions of the program keep their settings.
inline constexpr const wchar_t* kRegistrySettingsRoot = L"Software\\VB and VBA Program Settings";

// Settings under HKEY_CURRENT_USER\<root>\<application>\<section>, one string value (REG_SZ) per
// key; key names compare without regard to case, as the registry compares them. Every read and
// write opens the key afresh, so each call sees what another running copy of the program saved,
// and a value is in the registry when SaveSetting returns. A value of another type (written by
// hand) reads as absent. A write the registry refuses is kept in memory for the rest of the
// session; nothing is reported to the user.
class Win32SettingsStore final : public Settings {
 public:
  explicit Win32SettingsStore(std::wstring root = kRegistrySettingsRoot) : root_(std::move(root)) {}

  void SaveSetting(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& value) override;
  std::string GetSetting(const std::string& application, const std::string& section,
                         const std::string& key, const std::string& defaultValue) override;
  void DeleteSetting(const std::string& application, const std::string& section,
                     const std::string& key) override;

 private:
  std::wstring KeyPath(const std::string& application, const std::string& section) const;

  std::wstring root_;
  // Values of this session that did not reach the registry, by key path and value name (folded
  // to lower case); nullopt for a key removed in this session.
  std::map<std::pair<std::wstring, std::wstring>, std::optional<std::string>> sessionValues_;
};

// The window's outer position and size while it is in its normal state (see SaveWindowPlacement).
void SaveWindowPlacement(Settings& settings, HWND window);

}  // namespace quillmere
