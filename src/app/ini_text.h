// The settings file's text, read and changed line by line. The file is in the INI form the program
// has always written (QSettings' IniFormat): [section] headers, key=value lines, values quoted and
// escaped the way QSettings writes them. Everything a change does not touch stays exactly as it
// was: a byte-order mark, each line's own line end, blank lines, comments, other programs' keys
// and sections, and their order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

class IniText {
 public:
  explicit IniText(std::string_view text);

  // Whether some line is none of: blank, a comment (";" or "#"), a [section] header, key=value
  // with a key. Such a line holds nothing that can be read.
  bool HasDamagedLines() const;

  // The text of `key` in `section` (the last line of that key when there are several), as
  // QSettings reads it; nullopt when absent, or when the value is one QSettings reads as no text
  // at all (such as "@Invalid()" or "@Rect(...)"). A list ("a, b") reads as its items joined by
  // ",".
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Gives `key` in `section` the value `value`, written as QSettings writes it: in the line that
  // holds it, else in a new line after the section's last key, else in a new section at the end.
  // Keys and sections are plain names (letters, digits).
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes every line of `key` in `section`; nothing happens when there is none.
  void Remove(std::string_view section, std::string_view key);

  // The same text without its damaged lines. A section header that lacks its "]" keeps the keys
  // below it in that section: it is written complete instead.
  IniText Repaired() const;

  std::string Text() const;

 private:
  enum class Kind { kBlank, kComment, kSection, kEntry, kDamaged };
  struct Line {
    Kind kind = Kind::kBlank;
    std::string text;     // the line without its end
    std::string end;      // "\n", "\r\n", "\r" or "" (the last line of a file without a final end)
    std::string section;  // the section the line belongs to, or opens
    std::string key;      // an entry's key; a header's section name as written
    bool header = false;  // a [section] header, also one that lacks its "]"
  };

  static Line Classify(std::string text, std::string end, const std::string& section);
  // The index of the last entry of `key` in `section`, or -1.
  int FindEntry(std::string_view section, std::string_view key) const;
  // The line end new lines get: the file's own, "\n" for a file without any.
  std::string NewLineEnd() const;

  bool byteOrderMark_ = false;
  std::vector<Line> lines_;
};

// A value as QSettings' IniFormat writes a text: escapes for control characters, quotes and
// backslashes, quotes around a value holding ";", "," or "=" or starting or ending with a blank,
// a leading "@" doubled.
std::string EncodeIniValue(std::string_view value);

// The text of an encoded value, as QSettings reads it; nullopt for values that are not text.
std::optional<std::string> DecodeIniValue(std::string_view encoded);

}  // namespace quillmere
