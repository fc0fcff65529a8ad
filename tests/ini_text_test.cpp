// The settings file's text: what a change touches, what it keeps, and how values read and write.
#include "app/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillmere {
namespace {

// A file as a user, an editor on another system and another program may leave it.
const std::string kLivedIn =
    "\xEF\xBB\xBF; Quillmere's settings\r\n"
    "[Other]\r\n"
    "Combo1=from another program\r\n"
    "\r\n"
    "[Quillmere]\r\n"
    "# chosen by hand\r\n"
    "Combo1 = 2\r\n"
    "Foreign=kept\r\n"
    "\r\n"
    "[Later]\r\n"
    "x=1\r\n";

TEST(IniTextTest, AChangeTouchesOnlyItsOwnLineAndKeepsEverythingElse) {
  IniText text(kLivedIn);
  EXPECT_FALSE(text.HasDamagedLines());
  EXPECT_EQ(text.Value("Quillmere", "Combo1"), "2");
  EXPECT_EQ(text.Value("Other", "Combo1"), "from another program");
  EXPECT_EQ(text.Text(), kLivedIn);

  text.SetValue("Quillmere", "Combo1", "3");
  text.SetValue("Quillmere", "TabControl1", "1");
  text.SetValue("Quillmere", "Foreign", "kept");
  std::string expected = kLivedIn;
  expected.replace(expected.find("Combo1 = 2"), 10, "Combo1 = 3");
  expected.insert(expected.find("\r\n\r\n[Later]") + 2, "TabControl1=1\r\n");
  EXPECT_EQ(text.Text(), expected);

  text.Remove("Quillmere", "TabControl1");
  text.Remove("Quillmere", "NeverThere");
  expected.erase(expected.find("TabControl1=1\r\n"), 15);
  EXPECT_EQ(text.Text(), expected);
}

TEST(IniTextTest, NewSectionsAndKeysGoWhereQSettingsWouldPutThem) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  } const cases[] = {
      {"empty file", "", "[Quillmere]\nCombo1=1\n"},
      {"other section, no final line end", "[Other]\na=b",
       "[Other]\na=b\n\n[Quillmere]\nCombo1=1\n"},
      {"header without keys", "[Quillmere]\n\n[Next]\n", "[Quillmere]\nCombo1=1\n\n[Next]\n"},
      {"section twice", "[Quillmere]\na=1\n[X]\n[Quillmere]\nb=2\n",
       "[Quillmere]\na=1\n[X]\n[Quillmere]\nb=2\nCombo1=1\n"},
      {"old Mac line ends", "[Quillmere]\ra=1\r", "[Quillmere]\ra=1\rCombo1=1\r"},
  };
  for (const Case& c : cases) {
    IniText text(c.before);
    text.SetValue("Quillmere", "Combo1", "1");
    EXPECT_EQ(text.Text(), c.after) << c.name;
    EXPECT_EQ(text.Value("Quillmere", "Combo1"), "1") << c.name;
  }
}

TEST(IniTextTest, TheLastOfSeveralLinesOfAKeyCountsAndRemovingTakesThemAll) {
  IniText text("[Quillmere]\nCombo1=1\nCombo1=2\n[quillmere]\nCombo1=3\n");
  EXPECT_EQ(text.Value("Quillmere", "Combo1"), "2");
  EXPECT_EQ(text.Value("Quillmere", "combo1"), std::nullopt);
  text.Remove("Quillmere", "Combo1");
  EXPECT_EQ(text.Value("Quillmere", "Combo1"), std::nullopt);
  EXPECT_EQ(text.Text(), "[Quillmere]\n[quillmere]\nCombo1=3\n");
}

TEST(IniTextTest, DamagedLinesAreFoundAndTheRepairedTextKeepsEveryReadableValue) {
  const std::string damaged =
      "; kept\n"
      "garbage without any equals sign\n"
      "[Quillmere\n"
      "Combo1=2\n"
      "=no key\n"
      "[Other]\n"
      "\x01\xff\xfe junk\n"
      "a=b\n";
  IniText text(damaged);
  EXPECT_TRUE(text.HasDamagedLines());
  EXPECT_EQ(text.Value("Quillmere", "Combo1"), "2");
  const IniText repaired = text.Repaired();
  EXPECT_FALSE(repaired.HasDamagedLines());
  EXPECT_EQ(repaired.Text(), "; kept\n[Quillmere]\nCombo1=2\n[Other]\na=b\n");
}

TEST(IniTextTest, ValuesComeBackAsTheyWereWritten) {
  const std::string values[] = {"2",
                                "",
                                "-300",
                                "1507.5",
                                "a,b",
                                "@Variant",
                                "@Invalid()",
                                " spaced ",
                                "Ünïcode",
                                "semi;colon",
                                "equals=sign",
                                "quote\"and\\backslash",
                                "tab\tnew\nline\rend",
                                std::string("nul\0"
                                            "1",
                                            5),
                                "\x01"
                                "a",
                                "1234 own :A%20B :C"};
  for (const std::string& value : values) {
    EXPECT_EQ(DecodeIniValue(EncodeIniValue(value)), value) << value;
  }
}

TEST(IniTextTest, ValuesAreWrittenAsQSettingsWritesThem) {
  const struct {
    const char* value;
    const char* encoded;
  } cases[] = {
      {"2", "2"},
      {"a,b", "\"a,b\""},
      {" spaced ", "\" spaced \""},
      {"@Variant", "@@Variant"},
      {"quote\"back\\", "quote\\\"back\\\\"},
      {"line\nbreak", "line\\nbreak"},
      {"\x01"
       "b",
       "\\x1\\x62"},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeIniValue(c.value), c.encoded) << c.value;
}

TEST(IniTextTest, HandWrittenValuesReadAsQSettingsReadsThem) {
  const struct {
    const char* encoded;
    std::optional<std::string> text;
  } cases[] = {
      {" 7 ", "7"},
      {"a, b", "a,b"},
      {"1 ; a comment", "1"},
      {"\"not ; a comment\"", "not ; a comment"},
      {"@@at", "@at"},
      {"@ByteArray(raw)", "raw"},
      {"@Invalid()", std::nullopt},
      {"@Rect(1 2 3 4)", std::nullopt},
      {"\\x41\\102", "AB"},
      {"caf\\xe9", "café"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeIniValue(c.encoded), c.text) << c.encoded;
}

}  // namespace
}  // namespace quillmere
