// The settings store on Windows: string values under the registry key of the program's settings.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/win32_settings_store.h"
#include "win32_window_fixture.h"

namespace quillmere {
namespace {

// Application and section names; the store nests its values under them, as the key
// root\\Orvendal\\Quillmere checked below shows.
constexpr const char* kApplication = "Orvendal";
constexpr const char* kSection = "Quillmere";

// Reads a value straight from the registry, past the store; RRF_RT_ANY accepts any type and
// reports it in type. Any failure, including a missing key or value or one too large for the
// 512-byte buffer, gives "<absent>".
std::wstring RawValue(const std::wstring& keyPath, const wchar_t* name, DWORD& type) {
  wchar_t text[256] = {};
  DWORD size = sizeof(text);
  type = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, keyPath.c_str(), name, RRF_RT_ANY, &type, text, &size) !=
      ERROR_SUCCESS) {
    return L"<absent>";
  }
  return text;
}

TEST(Win32SettingsStoreTest, ValuesRoundTripAsStringsAndAbsentKeysGiveTheDefault) {
  // The store is rooted at the key from TestRegistryRoot rather than its default location.
  test::TestRegistryRoot root;
  Win32SettingsStore store(root.Path());
  EXPECT_EQ(store.GetSetting(kApplication, kSection, "Combo1", ""), "");
  EXPECT_EQ(store.GetSetting(kApplication, kSection, "TabControl1", "0"), "0");
  const struct {
    const char* key;
    std::string value;
  } values[] = {{"Combo1", "2"},
                {"Left", "-1200"},
                {"Empty", ""},
                {"RestorePrinter", "4711 own :\\\\server\\Drucker \u00c4 \u6771\u4eac :B"}};
  for (const auto& value : values)
    store.SaveSetting(kApplication, kSection, value.key, value.value);
  // A second instance reads what the first wrote, so the values live in the registry, not in the
  // store object.
  Win32SettingsStore later(root.Path());  // a later start of the program
  for (const auto& value : values) {
    EXPECT_EQ(later.GetSetting(kApplication, kSection, value.key, "<absent>"), value.value)
        << value.key;
  }
  // Stored as string values under application and section, with names compared without case.
  DWORD type = 0;
  // The lower-case name finds the value because registry value names are compared without case.
  EXPECT_EQ(RawValue(root.Path() + L"\\Orvendal\\Quillmere", L"combo1", type), L"2");
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(later.GetSetting(kApplication, kSection, "COMBO1", ""), "2");

  later.DeleteSetting(kApplication, kSection, "Combo1");
  // Deleting a value that was never written must neither throw nor fail.
  later.DeleteSetting(kApplication, kSection, "NeverWritten");
  // Read through the first store: a deletion made through one instance is seen by the other.
  EXPECT_EQ(store.GetSetting(kApplication, kSection, "Combo1", "<absent>"), "<absent>");
}

TEST(Win32SettingsStoreTest, AValueOfAnotherTypeReadsAsAbsent) {
  test::TestRegistryRoot root;
  Win32SettingsStore store(root.Path());
  store.SaveSetting(kApplication, kSection, "ShowAgain", "1");
  const std::wstring key = root.Path() + L"\\Orvendal\\Quillmere";
  const DWORD number = 1;
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"ShowAgain", REG_DWORD, &number,
                            sizeof(number)),
            ERROR_SUCCESS);
  // The REG_DWORD written over the string makes GetSetting return the default "0", not the stored
  // 1.
  EXPECT_EQ(store.GetSetting(kApplication, kSection, "ShowAgain", "0"), "0");
}

// The default constructor uses the program's real key; the process id keeps the name apart from
// any other run, and the value is deleted at the end.
TEST(Win32SettingsStoreTest, TheProgramsSettingsLiveUnderTheKeyOfEarlierVersions) {
  Win32SettingsStore store;
  const std::string name = "QuillmereStoreTest" + std::to_string(GetCurrentProcessId());
  store.SaveSetting(kApplication, kSection, name, "kept");
  DWORD type = 0;
  // Widening char by char is enough because the name is plain ASCII.
  const std::wstring wideName(name.begin(), name.end());
  EXPECT_EQ(RawValue(L"Software\\VB and VBA Program Settings\\Orvendal\\Quillmere",
                     wideName.c_str(), type),
            L"kept");
  store.DeleteSetting(kApplication, kSection, name);
  EXPECT_EQ(store.GetSetting(kApplication, kSection, name, "<absent>"), "<absent>");
}

}  // namespace
}  // namespace quillmere
