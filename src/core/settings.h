// The per-user settings as the program's logic sees them: text values addressed by application,
// section and key, and the one table of every key the program keeps.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace quillmere {

// Every setting lives under this application and section.
inline constexpr const char* kSettingsApplication = "Orvendal";
inline constexpr const char* kSettingsSection = "Quillmere";

// A persistent per-user store of text values. Each read and each write is complete in itself: a
// saved value is in the store when SaveSetting returns. Neither call reports failures: a store
// that cannot be read yields the defaults, a write that cannot reach the store is kept for the
// rest of the session.
class Settings {
 public:
  virtual ~Settings() = default;
  // The stored text of `key`, or `defaultValue` when the key has never been written.
  virtual std::string GetSetting(const std::string& application, const std::string& section,
                                 const std::string& key, const std::string& defaultValue) = 0;
  // Stores `value` under `key`, replacing any earlier value.
  virtual void SaveSetting(const std::string& application, const std::string& section,
                           const std::string& key, const std::string& value) = 0;
  // Removes `key`, so that it reads as absent again; removing an absent key does nothing.
  virtual void DeleteSetting(const std::string& application, const std::string& section,
                             const std::string& key) = 0;
};

// One stored setting: its key and the text that an absent key reads as (the reader's default,
// already converted to text: "" for none, "0" for the integer 0).
struct SettingKey {
  std::string_view key;
  std::string_view defaultText;
};

// Every key the program reads or writes.
//   Combo1       position of the picked printer in the printer list, 0-based, as the decimal text
//                of a 16-bit integer; written on every pick, read once at start-up to pre-select
//                the printer (ParsePrinterPosition); "" means no choice has been made.
//   TabControl1  index of the selected tab ("0" Files, "1" Options); written on every tab change,
//                read last at start-up (ParseTabIndex).
//   ShowAgain    the splash window's "Hide this at next startup" box, "0" or "1"; written when the
//                box is clicked, read by the splash at start-up (ParseSplashShown).
//   Left, Top, Width, Height
//                the main window's outer placement in twips (TwipsText); written at shutdown when
//                the window is in its normal state (SaveWindowPlacement); nothing reads them.
//   RestorePrinter
//                present only while a print run has the default printer switched: the default to
//                put back and the printer switched to (printing/run_record.h). A start that finds
//                it knows the earlier run never finished, and puts that default back.
inline constexpr SettingKey kPrinterPositionSetting{"Combo1", ""};
inline constexpr SettingKey kTabSetting{"TabControl1", "0"};
inline constexpr SettingKey kShowAgainSetting{"ShowAgain", "0"};
inline constexpr SettingKey kLeftSetting{"Left", ""};
inline constexpr SettingKey kTopSetting{"Top", ""};
inline constexpr SettingKey kWidthSetting{"Width", ""};
inline constexpr SettingKey kHeightSetting{"Height", ""};
inline constexpr SettingKey kRunRecordSetting{"RestorePrinter", ""};
inline constexpr SettingKey kReaderWaitSetting{"ReaderWaitSeconds", ""};
inline constexpr std::array<SettingKey, 9> kAllSettings{
    kPrinterPositionSetting, kTabSetting,    kShowAgainSetting, kLeftSetting,      kTopSetting,
    kWidthSetting,           kHeightSetting, kRunRecordSetting, kReaderWaitSetting};

inline std::string ReadSetting(Settings& settings, const SettingKey& setting) {
  return settings.GetSetting(kSettingsApplication, kSettingsSection, std::string(setting.key),
                             std::string(setting.defaultText));
}

inline void WriteSetting(Settings& settings, const SettingKey& setting, const std::string& value) {
  settings.SaveSetting(kSettingsApplication, kSettingsSection, std::string(setting.key), value);
}

inline void RemoveSetting(Settings& settings, const SettingKey& setting) {
  settings.DeleteSetting(kSettingsApplication, kSettingsSection, std::string(setting.key));
}

namespace settings_detail {

inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Whole decimal text (blanks around it and a leading sign allowed) that fits the type.
template <typename Integer>
std::optional<Integer> ParseWholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) {
    return std::nullopt;
  }
  return static_cast<Integer>(value);
}

}  // namespace settings_detail

// The saved printer position as a 16-bit integer; nullopt for text that is not a whole number in
// that range (hand-edited or damaged values).
inline std::optional<std::int16_t> ParsePrinterPosition(std::string_view text) {
  return settings_detail::ParseWholeNumber<std::int16_t>(text);
}

// The tab to select at start-up: 0 or 1. Any other stored text keeps the first tab, so a damaged
// value never leaves the window without a visible tab.
inline int ParseTabIndex(std::string_view text) {
  auto index = settings_detail::ParseWholeNumber<std::int32_t>(text);
  return index && (*index == 0 || *index == 1) ? *index : 0;
}

// Whether the splash window shows at start-up: only when the stored number is 0. Text that is not
// a number reads as the default "0".
inline bool ParseSplashShown(std::string_view text) {
  text = settings_detail::TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return true;
  return value == 0;
}

// A length in logical pixels as twips (15 per pixel), in the shortest decimal form: an integral
// value has no decimal point, a negative one keeps its sign.
inline std::string TwipsText(double logicalPixels) {
  std::array<char, 512> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    logicalPixels * 15.0, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

}  // namespace quillmere
