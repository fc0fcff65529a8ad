// The table of settings keys and the readers of their stored texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/settings.h"
#include "settings_fakes.h"

namespace quillmere {
namespace {

TEST(SettingsKeysTest, ReadAndWriteUseTheProgramsApplicationAndSection) {
  MemorySettings settings;
  // On a fresh store the read yields the key's default text.
  EXPECT_EQ(ReadSetting(settings, kTabSetting), "0");
  WriteSetting(settings, kTabSetting, "1");
  EXPECT_EQ(ReadSetting(settings, kTabSetting), "1");
  // The read's log entry carries the default that was passed along with the program's application
  // name, section name and key.
  EXPECT_EQ(settings.reads[0], (SettingsCall{"Orvendal", "Quillmere", "TabControl1", "0"}));
  EXPECT_EQ(settings.writes[0], (SettingsCall{"Orvendal", "Quillmere", "TabControl1", "1"}));
}

TEST(SettingsKeysTest, PrinterPositionIsASixteenBitWholeNumber) {
  // Whitespace around the number and a leading sign are accepted, within the 16-bit range; a space
  // after the sign, a fraction, hex, trailing text and values beyond the range are all refused
  // rather than wrapped.
  const std::pair<const char*, std::optional<std::int16_t>> cases[] = {
      {"0", 0},
      {"2", 2},
      {"-1", -1},
      {"+3", 3},
      {" 4\t", 4},
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", std::nullopt},
      {"", std::nullopt},
      {"x", std::nullopt},
      {"2x", std::nullopt},
      {"1.5", std::nullopt},
      {"- 1", std::nullopt},
      {"0x1", std::nullopt},
      {"99999999999999999999", std::nullopt}};
  for (const auto& [text, position] : cases) {
    EXPECT_EQ(ParsePrinterPosition(text), position) << '"' << text << '"';
  }
}

TEST(SettingsKeysTest, TabIndexKeepsTheFirstTabForAnythingButZeroOrOne) {
  // Only 0 or 1, with any surrounding spaces trimmed, is kept as it is; anything else falls back
  // to the first tab, 0, and "1.0" is one such case.
  const std::pair<const char*, int> cases[] = {{"0", 0},  {"1", 1}, {" 1 ", 1}, {"2", 0},
                                               {"-1", 0}, {"x", 0}, {"", 0},    {"1.0", 0}};
  for (const auto& [text, index] : cases) EXPECT_EQ(ParseTabIndex(text), index) << text;
}

TEST(SettingsKeysTest, SplashShowsOnlyForZero) {
  // Any text that is a number equal to zero shows the splash, and so do text that is no number and
  // empty text; only a nonzero number hides it.
  const std::pair<const char*, bool> cases[] = {{"0", true},   {"0.0", true}, {" 0 ", true},
                                                {"1", false},  {"-1", false}, {"0.5", false},
                                                {"yes", true}, {"", true}};
  for (const auto& [text, shown] : cases) EXPECT_EQ(ParseSplashShown(text), shown) << text;
}

TEST(SettingsKeysTest, TwipsAreFifteenPerPixelInShortestForm) {
  // Each result is pixels times 15, written without a trailing ".0" or exponent form: 1.1 gives
  // 16.5, 0.2 gives 3, and 1e6 gives 15000000.
  const std::pair<double, const char*> cases[] = {{0, "0"},      {100, "1500"}, {-20, "-300"},
                                                  {1.1, "16.5"}, {0.2, "3"},    {1e6, "15000000"}};
  for (const auto& [pixels, text] : cases) EXPECT_EQ(TwipsText(pixels), text) << pixels;
}

}  // namespace
}  // namespace quillmere
