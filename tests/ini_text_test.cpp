// The settings file's text: what a change touches, what it keeps, and how values read and write.
#include "app/ini_text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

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
  // The text is kept as given: the leading mark, CRLF line ends, comments, spacing around `=` and
  // the other sections.
  IniText text(kLivedIn);
  EXPECT_FALSE(text.HasDamagedLines());
  // Surrounding spaces around `=` are not part of the value.
  EXPECT_EQ(text.Value("Quillmere", "Combo1"), "2");
  EXPECT_EQ(text.Value("Other", "Combo1"), "from another program");
  EXPECT_EQ(text.Text(), kLivedIn);

  // Only the value of an existing line is replaced. "Combo1 = 2" becomes "Combo1 = 3", and its
  // spacing is kept.
  text.SetValue("Quillmere", "Combo1", "3");
  // A new key goes after the section's last line and before the blank line that ends it. It uses
  // the file's CRLF line end.
  text.SetValue("Quillmere", "TabControl1", "1");
  // Setting a key to the value it already holds leaves the text unchanged.
  text.SetValue("Quillmere", "Foreign", "kept");
  std::string expected = kLivedIn;
  expected.replace(expected.find("Combo1 = 2"), 10, "Combo1 = 3");
  expected.insert(expected.find("\r\n\r\n[Later]") + 2, "TabControl1=1\r\n");
  EXPECT_EQ(text.Text(), expected);

  text.Remove("Quillmere", "TabControl1");
  // Removing a key that is not there changes nothing.
  text.Remove("Quillmere", "NeverThere");
  // 15 bytes: "TabControl1=1" is 13 and CRLF adds 2.
  expected.erase(expected.find("TabControl1=1\r\n"), 15);
  EXPECT_EQ(text.Text(), expected);
}

TEST(IniTextTest, NewSectionsAndKeysGoWhereQSettingsWouldPutThem) {
  // Each case gives a text before and after setting Quillmere/Combo1 to 1.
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
  // A new section goes after a blank line, and a missing final line end is added first. A key for
  // a section that appears twice goes into the last copy, and the line end used is the one the
  // file already uses.
  for (const Case& c : cases) {
    IniText text(c.before);
    text.SetValue("Quillmere", "Combo1", "1");
    EXPECT_EQ(text.Text(), c.after) << c.name;
    EXPECT_EQ(text.Value("Quillmere", "Combo1"), "1") << c.name;
  }
}

TEST(IniTextTest, TheLastOfSeveralLinesOfAKeyCountsAndRemovingTakesThemAll) {
  // Duplicate keys, and a second header that differs only in case.
  IniText text("[Quillmere]\nCombo1=1\nCombo1=2\n[quillmere]\nCombo1=3\n");
  // Of two lines for the same key, the later one counts. Key names are matched case-sensitively.
  EXPECT_EQ(text.Value("Quillmere", "Combo1"), "2");
  EXPECT_EQ(text.Value("Quillmere", "combo1"), std::nullopt);
  text.Remove("Quillmere", "Combo1");
  EXPECT_EQ(text.Value("Quillmere", "Combo1"), std::nullopt);
  // Remove deletes every line of the key in that exactly-named section and leaves the
  // `[quillmere]` copy alone.
  EXPECT_EQ(text.Text(), "[Quillmere]\n[quillmere]\nCombo1=3\n");
}

TEST(IniTextTest, DamagedLinesAreFoundAndTheRepairedTextKeepsEveryReadableValue) {
  // The damaged lines are one without `=`, a header missing its `]`, an empty key and a line of
  // control bytes. The comment line is not damaged.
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
  // An unclosed header still opens its section for reading, so Combo1 is found under Quillmere.
  EXPECT_EQ(text.Value("Quillmere", "Combo1"), "2");
  const IniText repaired = text.Repaired();
  EXPECT_FALSE(repaired.HasDamagedLines());
  // Repair drops the lines it cannot read, closes the broken header and keeps the comment.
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
  // Each value must survive encoding and decoding unchanged, including an embedded NUL. That
  // string is built with an explicit length of 5 so the NUL is not lost.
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
  // Commas and leading or trailing spaces force quotes, and a leading `@` is doubled. Quote,
  // backslash and newline are escaped. After the hex escape `\x1` the plain `b` is also written in
  // hex, because a bare `b` would be read as another hex digit.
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
  // Unquoted values are trimmed, and a comma list is joined without its spaces. An unquoted `;`
  // starts a comment, while a quoted one is kept. `@Invalid()` and types other than `@ByteArray`
  // give no value, and `\102` is octal. `\xe9` names a character by code point and reads back as
  // UTF-8.
  for (const auto& c : cases) EXPECT_EQ(DecodeIniValue(c.encoded), c.text) << c.encoded;
}

// Texts made at random (a fixed seed) from the pieces a settings file can hold: a byte-order mark
// at the start and the same bytes at the start of any line, "\n", "\r\n" and "\r" line ends
// mixed, sections, comments, quoted values and damaged lines. Unedited, each is written back byte
// for byte; after one change (set, remove or repair) the written text reads back with every other
// key as it was.
TEST(IniTextTest, AChangeNeverMovesOrAltersAnyOtherKey) {
  // The three bytes the random texts use as a byte-order mark.
  const std::string mark = "\xEF\xBB\xBF";
  const std::vector<std::string> pieces = {
      "",          "  ",    "; comment", "# note",  "[S]",          " [Quillmere] ",
      "[General]", "[S",    "a=1",       " b = x ", "k=\"q;r\"",    "Combo1=a, b",
      "a=",        "[S]=x", "junk",      "=2",      "\x01\xff junk"};
  const std::vector<std::string> ends = {"\n", "\r\n", "\r"};
  const std::vector<std::string> sections = {"", "S", "Quillmere"};
  std::vector<std::string> keys;
  // Every key is also tried with the mark in front. This shows the mark in front of a line is kept
  // as part of the key, not dropped.
  for (const char* key : {"a", "b", "k", "Combo1", "New", "[S]"}) {
    keys.push_back(key);
    keys.push_back(mark + key);
  }
  // A snapshot of 3 sections × 12 keys, used to compare before and after a change.
  const auto readAll = [&](const IniText& text) {
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> values;
    for (const std::string& section : sections) {
      for (const std::string& key : keys) values[{section, key}] = text.Value(section, key);
    }
    return values;
  };
  // A fixed seed, so a failure repeats exactly and its message names the text.
  std::mt19937 random(26);
  const auto pick = [&](const auto& from) { return from[random() % from.size()]; };
  for (int round = 0; round < 3000; ++round) {
    // One text in three starts with a mark.
    std::string original = random() % 3 == 0 ? mark : "";
    // 0 to 6 lines per text.
    const int lineCount = static_cast<int>(random() % 7);
    for (int line = 0; line < lineCount; ++line) {
      if (random() % 4 == 0) original += mark;
      original += pick(pieces);
      // Only the last line may be left without an end, with a chance of one in two.
      if (line + 1 < lineCount || random() % 2 == 0) original += pick(ends);
    }
    IniText text(original);
    // An unedited text must come back byte for byte.
    ASSERT_EQ(text.Text(), original);
    auto expected = readAll(text);
    std::string change;
    switch (random() % 3) {
      case 0: {
        const std::string section = pick(sections);
        const std::string key = pick(std::vector<std::string>{"a", "b", "k", "New"});
        // The value holds a comma and a space, so it must be quoted to read back as written.
        text.SetValue(section, key, "set, value");
        expected[{section, key}] = "set, value";
        change = "set " + section + "/" + key;
        break;
      }
      case 1: {
        const std::string section = pick(sections);
        const std::string key = pick(keys);
        text.Remove(section, key);
        expected[{section, key}] = std::nullopt;
        change = "remove " + section + "/" + key;
        break;
      }
      default:
        text = text.Repaired();
        change = "repair";
    }
    // Reading the written text afresh checks what a later start of the program would see, not the
    // editor's own state.
    const IniText reread(text.Text());
    for (const auto& [where, value] : readAll(reread)) {
      ASSERT_EQ(value, expected[where])
          << "[" << where.first << "] " << where.second << " after " << change << " of \""
          << original << "\", written as \"" << text.Text() << "\"";
    }
    // Repair must also leave nothing damaged behind.
    if (change == "repair") {
      ASSERT_FALSE(reread.HasDamagedLines()) << original;
    }
  }
}

TEST(IniTextTest, LinesStartingWithMarkBytesKeepThemWhenTheyComeFirst) {
  const std::string mark = "\xEF\xBB\xBF";
  IniText damaged("junk\n" + mark + "k=1\n");
  // Repair removes the `junk` line, which brings the marked line to the start of the file. The
  // mark must stay part of that key and must not be read as the file's leading mark.
  EXPECT_EQ(IniText(damaged.Repaired().Text()).Value("", mark + "k"), "1");
  EXPECT_EQ(IniText(damaged.Repaired().Text()).Value("", "k"), std::nullopt);
  IniText sections("a=1\n" + mark + "[S]=x\nb=2\n");
  // Removing `a=1` brings the marked `[S]=x` line to the start of the file. It must not turn into
  // a header for S, so `b` stays in the unnamed section.
  sections.Remove("", "a");
  EXPECT_EQ(IniText(sections.Text()).Value("", "b"), "2");
  EXPECT_EQ(IniText(sections.Text()).Value("S", "b"), std::nullopt);
}

}  // namespace
}  // namespace quillmere
