// The registry key where the program's settings live on Windows, the one earlier versions of the
// program wrote: string values stored under it are read back unchanged by a later opening. The
// test's values have names of their own, so that no setting of the program is touched.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace quillmere {
namespace {

constexpr const wchar_t* kSettingsKey =
    L"Software\\VB and VBA Program Settings\\Orvendal\\Quillmere";

struct KeyCloser {
  void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

UniqueKey OpenSettingsKey(bool create) {
  HKEY key = nullptr;
  const LONG result =
      create ? RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                               nullptr, &key, nullptr)
             : RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ | KEY_WRITE, &key);
  return UniqueKey(result == ERROR_SUCCESS ? key : nullptr);
}

// The string value `name` under the key, as stored: its type and its text.
std::pair<DWORD, std::wstring> ReadValue(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  std::wstring text(size / sizeof(wchar_t), L'\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  text.resize(size / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return {type, text};
}

TEST(Win32SettingsKeyTest, StringValuesRoundTripUnderTheProgramsKey) {
  const struct {
    const wchar_t* name;
    std::wstring text;
  } values[] = {
      {L"QuillmereTestNumber", L"-1200"},
      {L"QuillmereTestEmpty", L""},
      {L"QuillmereTestPrinter", L"\\\\server\\Drucker \u00c4 \u6771\u4eac"},
  };
  {
    UniqueKey key = OpenSettingsKey(true);
    ASSERT_TRUE(key);
    for (const auto& value : values) {
      const auto bytes = static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t));
      ASSERT_EQ(RegSetValueExW(key.get(), value.name, 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(value.text.c_str()), bytes),
                ERROR_SUCCESS);
    }
  }
  UniqueKey reopened = OpenSettingsKey(false);
  ASSERT_TRUE(reopened);
  for (const auto& value : values) {
    EXPECT_EQ(ReadValue(reopened.get(), value.name), std::make_pair(DWORD{REG_SZ}, value.text));
    RegDeleteValueW(reopened.get(), value.name);
  }
  EXPECT_EQ(ReadValue(reopened.get(), L"QuillmereTestNumber").first, 0u);
}

}  // namespace
}  // namespace quillmere
