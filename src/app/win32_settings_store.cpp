/*
 * Stores string settings in the current user's registry, with one key per application and section
 * below root_. Each call builds the key path, opens the key with only the access it needs, and the
 * key is closed when the call returns. A write or deletion the registry refuses is recorded in
 * sessionValues_ under the lower-cased path and name. GetSetting checks that map before the
 * registry, and a later write or deletion that succeeds drops the entry.
 */
#include "app/win32_settings_store.h"

#include <memory>
#include <type_traits>

#include "platform/win32/wide_text.h"

namespace quillmere {
namespace {

// Lets UniqueKey close each opened key with RegCloseKey on every return path.
struct KeyCloser {
  void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// With `create`, any missing keys along the path are made, so a first save can succeed. Otherwise
// a missing key gives an empty handle, which callers treat as absent.
UniqueKey OpenKey(const std::wstring& path, REGSAM access, bool create) {
  HKEY key = nullptr;
  const LONG result = create ? RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                               access, nullptr, &key, nullptr)
                             : RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, &key);
  return UniqueKey(result == ERROR_SUCCESS ? key : nullptr);
}

// Lower-cases a copy in place, so map entries match names that differ only in case, as the
// registry does.
std::wstring Folded(std::wstring text) {
  CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// The string value `name` of `key`; nullopt when it is absent or holds no text.
std::optional<std::wstring> ReadString(HKEY key, const std::wstring& name) {
  // Four attempts bound the loop in case the value keeps growing between the size query and the
  // read. If all four fail, the value reads as absent.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
      return std::nullopt;
    }
    // One spare character beyond the reported size leaves room for a terminator. For example, 10
    // bytes gives 5 + 1 = 6 characters.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LONG result = RegQueryValueExW(key, name.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(text.data()), &got);
    if (result == ERROR_MORE_DATA) continue;  // it grew meanwhile: ask again
    if (result != ERROR_SUCCESS) return std::nullopt;
    // `got` holds the bytes actually written, so 12 bytes keeps 6 characters before the cut at the
    // first null.
    text.resize(got / sizeof(wchar_t));
    // The stored text ends at its terminator (a value written without one ends where it ends).
    if (const auto end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
    return text;
  }
  return std::nullopt;
}

}  // namespace

std::wstring Win32SettingsStore::KeyPath(const std::string& application,
                                         const std::string& section) const {
  return root_ + L"\\" + ToWide(application) + L"\\" + ToWide(section);
}

std::string Win32SettingsStore::GetSetting(const std::string& application,
                                           const std::string& section, const std::string& key,
                                           const std::string& defaultValue) {
  const std::wstring path = KeyPath(application, section);
  const std::wstring name = ToWide(key);
  // A kept entry overrides the registry. A nullopt entry, left by a refused deletion, reads as the
  // default.
  if (auto kept = sessionValues_.find({Folded(path), Folded(name)}); kept != sessionValues_.end()) {
    return kept->second.value_or(defaultValue);
  }
  const UniqueKey opened = OpenKey(path, KEY_QUERY_VALUE, false);
  if (!opened) return defaultValue;
  const std::optional<std::wstring> text = ReadString(opened.get(), name);
  return text ? ToUtf8(*text) : defaultValue;
}

void Win32SettingsStore::SaveSetting(const std::string& application, const std::string& section,
                                     const std::string& key, const std::string& value) {
  const std::wstring path = KeyPath(application, section);
  const std::wstring name = ToWide(key);
  const std::wstring text = ToWide(value);
  const UniqueKey opened = OpenKey(path, KEY_SET_VALUE, true);
  // The count includes the terminating null, so "abc" takes (3 + 1) * 2 = 8 bytes.
  const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  if (opened &&
      RegSetValueExW(opened.get(), name.c_str(), 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(text.c_str()), bytes) == ERROR_SUCCESS) {
    sessionValues_.erase({Folded(path), Folded(name)});
    return;
  }
  // This runs when the key could not be opened or the write failed; the value is then served from
  // memory for this session.
  sessionValues_[{Folded(path), Folded(name)}] = value;
}

void Win32SettingsStore::DeleteSetting(const std::string& application, const std::string& section,
                                       const std::string& key) {
  const std::wstring path = KeyPath(application, section);
  const std::wstring name = ToWide(key);
  const UniqueKey opened = OpenKey(path, KEY_SET_VALUE, false);
  // A missing key counts like a missing value: there is nothing to delete.
  const LONG result = opened ? RegDeleteValueW(opened.get(), name.c_str())
                             : static_cast<LONG>(ERROR_FILE_NOT_FOUND);
  if (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) {
    sessionValues_.erase({Folded(path), Folded(name)});
    return;
  }
  // The deletion was refused, so nullopt marks the value as gone for this session.
  sessionValues_[{Folded(path), Folded(name)}] = std::nullopt;
}

void SaveWindowPlacement(Settings& settings, HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  const ScreenArea area{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
  SaveWindowPlacement(settings, area, [window] { return !IsIconic(window) && !IsZoomed(window); });
}

}  // namespace quillmere
